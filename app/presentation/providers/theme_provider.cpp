/*
 * Holds the theme colours and keeps them in step with the local settings store. initTheme reads
 * each stored colour text, falling back to a fixed hex default when a key is absent, and parses it
 * with colorFromText. Each change method first writes the raw text back to the store and then
 * parses it, so the store keeps exactly what was given. Changing the primary or table-header
 * colour also picks a dark or light text colour from the new fill's luminance and stores that
 * through the matching change method.
 */
#include "presentation/providers/theme_provider.h"

#include "services/local_store.h"
#include "services/settings_keys.h"

#include <cmath>

ThemeProvider::ThemeProvider(QObject* parent)
    : ChangeNotifier(parent), accentColor(R::Utils::orangeFamily()),
      primaryColor(0xFF, 0x98, 0x00), secondaryColor(0x60, 0x7D, 0x8B),
      headTableColor(0xE0, 0xE0, 0xE0), headTableTextColor(Qt::white), adaptiveColor(Qt::black),
      backgroundColor(0xF5, 0xF5, 0xF5) {}

namespace {
// Value of one hex digit in either case, or -1 for any other character, which colorFromText treats
// as unparseable.
int hexValue(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Opens the store on every call; an absent key yields the given Latin-1 default text.
QString stored(QLatin1StringView key, const char* fallback) {
    return LocalStore::open().getString(key).value_or(QString::fromLatin1(fallback));
}
} // namespace

QColor ThemeProvider::colorFromText(const QString& text) {
    const QString lower = text.toLower();
    // Built once, on first use: Qt's colour names lowercased, so a name matches whatever case it
    // was typed in.
    static const QStringList names = [] {
        QStringList list;
        for (const QString& name : QColor::colorNames())
            list.append(name.toLower());
        return list;
    }();
    if (!lower.isEmpty() && names.contains(lower))
        return QColor::fromString(lower);

    QString hex = text;
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    QList<int> digits;
    // A single non-hex character anywhere, including a second "#", turns the whole text into
    // black.
    for (const QChar c : hex) {
        const int v = hexValue(c);
        if (v < 0)
            return QColor(Qt::black);
        digits.append(v);
    }
    // pair reads two digits as one byte; doubled repeats a single digit, since d * 17 equals d *
    // 16 + d. Example: "#F80" gives 255, 136, 0 and "FF9800" gives 255, 152, 0. Empty text leaves
    // zero digits and falls to black.
    auto pair = [&](int i) { return digits[i] * 16 + digits[i + 1]; };
    auto doubled = [&](int i) { return digits[i] * 17; };
    switch (digits.size()) {
    case 6:
        return QColor(pair(0), pair(2), pair(4));
    case 8:
        return QColor(pair(0), pair(2), pair(4), pair(6));
    case 3:
        return QColor(doubled(0), doubled(1), doubled(2));
    case 4:
        return QColor(doubled(0), doubled(1), doubled(2), doubled(3));
    default:
        return QColor(Qt::black);
    }
}

double ThemeProvider::relativeLuminance(const QColor& color) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) +
           0.0722 * channel(color.blue());
}

QString ThemeProvider::textColorFor(const QColor& fill) {
    // Example: the default primary EC9617 linearises to about 0.839, 0.302 and 0.009, giving a
    // luminance near 0.39, below 0.5, so the text colour is "ffffff"; pure white scores 1.0 and
    // gets "232323".
    return relativeLuminance(fill) >= 0.5 ? QStringLiteral("232323") : QStringLiteral("ffffff");
}

void ThemeProvider::initTheme() {
    primaryColor = colorFromText(stored(SettingsKeys::primary, "EC9617"));
    secondaryColor = colorFromText(stored(SettingsKeys::secondary, "C3C3C3"));
    headTableColor = colorFromText(stored(SettingsKeys::headTable, "C3C3C3"));
    backgroundColor = colorFromText(stored(SettingsKeys::background, "FFFFFF"));
    headTableTextColor = colorFromText(stored(SettingsKeys::headTableText, "FFFFFF"));
    adaptiveColor = colorFromText(stored(SettingsKeys::adaptive, "FFFFFF"));
    notifyListeners();
}

void ThemeProvider::changePrimary(const QString& text) {
    LocalStore::open().setString(SettingsKeys::primary, text);
    primaryColor = colorFromText(text);
    // changeAdaptiveColor stores and notifies on its own, so one primary change notifies listeners
    // twice.
    changeAdaptiveColor(textColorFor(primaryColor));
    notifyListeners();
}

void ThemeProvider::changeSecondary(const QString& text) {
    LocalStore::open().setString(SettingsKeys::secondary, text);
    secondaryColor = colorFromText(text);
    notifyListeners();
}

void ThemeProvider::changeHeadTable(const QString& text) {
    LocalStore::open().setString(SettingsKeys::headTable, text);
    headTableColor = colorFromText(text);
    changeTextHeadTable(textColorFor(headTableColor));
    notifyListeners();
}

void ThemeProvider::changeTextHeadTable(const QString& text) {
    LocalStore::open().setString(SettingsKeys::headTableText, text);
    headTableTextColor = colorFromText(text);
    notifyListeners();
}

void ThemeProvider::changeAdaptiveColor(const QString& text) {
    LocalStore::open().setString(SettingsKeys::adaptive, text);
    adaptiveColor = colorFromText(text);
    notifyListeners();
}

void ThemeProvider::changeBakcground(const QString& text) {
    LocalStore::open().setString(SettingsKeys::background, text);
    backgroundColor = colorFromText(text);
    notifyListeners();
}

void ThemeProvider::changeAccentColor(const AccentFamily& family) {
    accentColor = family;
    notifyListeners();
}

// Removes five keys but not the adaptive one, so initTheme restores the five defaults while
// adaptiveColor is read back from whatever text is still stored; initTheme notifies as well, so
// listeners hear twice.
void ThemeProvider::reset() {
    auto& store = LocalStore::open();
    for (const auto key : {SettingsKeys::primary, SettingsKeys::secondary, SettingsKeys::headTable,
                           SettingsKeys::background, SettingsKeys::headTableText})
        store.remove(key);
    initTheme();
    notifyListeners();
}
