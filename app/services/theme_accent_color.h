#pragma once

// The stored index into the accent colour list; 0 when none is stored.
class ThemeAccentColor {
public:
    int getThemeAccent() const;
    void setThemeAccent(int index) const;
};
