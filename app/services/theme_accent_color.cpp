/*
 * Reads and writes the accent index through a LocalStore opened anew on each call.
 */
#include "services/theme_accent_color.h"

#include "services/local_store.h"
#include "services/settings_keys.h"

int ThemeAccentColor::getThemeAccent() const {
    // The value is absent on first run, so it falls back to the first accent.
    return LocalStore::open().getInt(SettingsKeys::themeAccent).value_or(0);
}

void ThemeAccentColor::setThemeAccent(int index) const {
    LocalStore::open().setInt(SettingsKeys::themeAccent, index);
}
