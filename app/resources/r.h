#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One colour family of the standard palette: its name and its primary (500) shade.
struct AccentFamily {
    QString name;
    QColor primary;
    bool operator==(const AccentFamily&) const = default;
};

// Shared resources: utilities, the screen bar and the named colours.
namespace R {

class Utils {
public:
    static const QStringList& monthNames();
    // The twelve accent families, in the order the accent screen indexes them.
    static const QList<AccentFamily>& accentColors();
    static AccentFamily orangeFamily();

    static QString getToday();                // 2024-03-05
    static QString getTime();                 // 09:05:30
    static QString getTodayWithMonthName();   // 2024 Maret 05
    static qint64 extractNumber(const QString& text);
    static QList<double> roundingPrice(double amount);
};

// The bar over one screen (1.5 s, then slides out).
class Toast {
public:
    static void success(QObject* screen, const QString& text);
    static void error(QObject* screen, const QString& text);
};

class Colors {
public:
    static QColor successColor() { return QColor(0x52, 0xAD, 0x9C); }
    static QColor disabledColor() { return QColor(0xDE, 0xDE, 0xDE); }
    static QColor dangerColor() { return QColor(0xED, 0x55, 0x75); }
};

} // namespace R

// Gives `size` less 2 text-scaled units when `reference` is over 250, else `size` unchanged.
double adaptiveText(double size, double reference);
