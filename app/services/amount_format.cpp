/*
 * Writes amounts as grouped digit strings. An amount is rounded to whole rupiah, reduced to its
 * magnitude, and grouped by three with a comma or dot; a negative amount gets "-" ahead of any
 * prefix.
 */
#include "services/amount_format.h"

#include <cmath>
#include <limits>

qint64 AmountFormat::roundHalfAwayFromZero(double amount) {
    if (std::isnan(amount))
        return 0;
    const double rounded = std::round(amount); // std::round rounds halves away from zero
    // NaN gives 0. Values at or beyond ±9.2e18 are clamped before the cast so it cannot overflow;
    // the negative side clamps to min + 1.
    if (rounded >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -9.2e18)
        return std::numeric_limits<qint64>::min() + 1;
    return static_cast<qint64>(rounded);
}

QString AmountFormat::groupDigits(quint64 value, QChar separator) {
    const QString digits = QString::number(value);
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    // Counts the digits before the first separator. For 1234567 (seven digits) lead is 1, so
    // separators go before indices 1 and 4, giving 1,234,567. When lead is 0, the i != 0 test
    // prevents a leading separator.
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i - lead) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

namespace {
QString format(qint64 whole, QStringView prefix, QChar separator) {
    const bool negative = whole < 0;
    // Computing -(whole + 1) + 1 avoids negating a qint64 directly, so even the minimum value
    // converts without overflow.
    const quint64 magnitude =
        negative ? static_cast<quint64>(-(whole + 1)) + 1u : static_cast<quint64>(whole);
    QString out;
    if (negative)
        out += QLatin1Char('-');
    out += prefix;
    out += AmountFormat::groupDigits(magnitude, separator);
    return out;
}
} // namespace

QString AmountFormat::rupiah(double amount) {
    return format(roundHalfAwayFromZero(amount), u"Rp. ", QLatin1Char(','));
}

QString AmountFormat::plain(double amount) {
    return format(roundHalfAwayFromZero(amount), u"", QLatin1Char(','));
}

// Takes whole rupiah, so there is no rounding, and groups with dots: 12500 gives "12.500".
QString Helper::formatRupiah(qint64 amount) { return format(amount, u"", QLatin1Char('.')); }
