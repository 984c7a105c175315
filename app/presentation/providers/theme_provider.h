#pragma once

#include "resources/change_notifier.h"
#include "resources/r.h"

#include <QColor>

// The user's screen colours, mirrored from the settings store.
class ThemeProvider : public ChangeNotifier {
    Q_OBJECT
public:
    explicit ThemeProvider(QObject* parent = nullptr);

    AccentFamily accentColor;
    QColor primaryColor;
    QColor secondaryColor;
    QColor headTableColor;
    QColor headTableTextColor;
    QColor adaptiveColor;
    QColor backgroundColor;

    void initTheme();
    void changePrimary(const QString& text);
    void changeSecondary(const QString& text);
    void changeHeadTable(const QString& text);
    void changeTextHeadTable(const QString& text);
    void changeAdaptiveColor(const QString& text);
    void changeBakcground(const QString& text); // the name is kept as callers know it
    void changeAccentColor(const AccentFamily& family);
    void reset();

    // CSS colour names, or 3/4/6/8 hex digits with an optional "#" (alpha last); else black.
    static QColor colorFromText(const QString& text);
    // WCAG 2.0 relative luminance of an sRGB colour.
    static double relativeLuminance(const QColor& color);
    // "232323" on light fills, "ffffff" on dark ones.
    static QString textColorFor(const QColor& fill);
};
