#pragma once

#include <QColor>
#include <QMap>

// The base theme: an orange swatch whose primary value is F4B02E.
namespace AppTheme {
inline QColor primary() { return QColor(0xF4, 0xB0, 0x2E); }
inline const QMap<int, QColor>& primarySwatch() {
    static const QMap<int, QColor> shades{
        {50, QColor(0xFE, 0xF6, 0xE6)},  {100, QColor(0xFC, 0xE7, 0xC0)},
        {200, QColor(0xFA, 0xD8, 0x97)}, {300, QColor(0xF7, 0xC8, 0x6D)},
        {400, QColor(0xF6, 0xBC, 0x4D)}, {500, QColor(0xF4, 0xB0, 0x2E)},
        {600, QColor(0xF3, 0xA9, 0x29)}, {700, QColor(0xF1, 0xA0, 0x23)},
        {800, QColor(0xEF, 0x97, 0x1D)}, {900, QColor(0xEC, 0x87, 0x12)}};
    return shades;
}
} // namespace AppTheme
