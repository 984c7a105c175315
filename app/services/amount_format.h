#pragma once

#include <QString>
#include <QtGlobal>

// The three ways amounts are written. Fractions round to the nearest whole rupiah, halves
// away from zero; a negative amount starts with "-" before everything else.
namespace AmountFormat {
// "Rp. 12,500": every amount on screens and printouts.
QString rupiah(double amount);
// "12,500": the drawer panels' amount fields.
QString plain(double amount);
// Whole rupiah of a real amount, halves away from zero, clamped to the 64-bit range.
qint64 roundHalfAwayFromZero(double amount);
// Groups the digits of a non-negative number by three with the given separator.
QString groupDigits(quint64 value, QChar separator);
} // namespace AmountFormat

class Helper {
public:
    // "12.500": Indonesian grouping, no prefix; used by the drawer balance printouts.
    static QString formatRupiah(qint64 amount);
};
