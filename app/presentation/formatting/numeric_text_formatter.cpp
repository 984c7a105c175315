#include "presentation/formatting/numeric_text_formatter.h"

#include "services/amount_format.h"

#include <algorithm>
#include <limits>

namespace {
// The digits of the text with leading zeros dropped ("0" for zeros only, "" for none).
QString significantDigits(const QString& text) {
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && !(digits.isEmpty() && c == u'0'))
            digits += c;
    if (digits.isEmpty() && text.contains(QLatin1Char('0')))
        return QStringLiteral("0");
    return digits;
}

bool fitsSigned64(const QString& digits) {
    static const QString max = QString::number(std::numeric_limits<qint64>::max());
    return digits.size() < max.size() || (digits.size() == max.size() && digits <= max);
}
} // namespace

TextEditingValue NumericTextFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                        const TextEditingValue& newValue) {
    if (newValue.text.isEmpty()) {
        TextEditingValue emptied = newValue;
        emptied.text.clear();
        return emptied;
    }
    if (newValue.text == oldValue.text)
        return newValue;

    // Only digits and the grouping commas reach here from the fields' own filters; anything
    // else (a paste into an unfiltered field) is dropped rather than failing the edit.
    const QString digits = significantDigits(newValue.text);
    if (digits.isEmpty())
        return TextEditingValue::withCursor(QString(), 0);
    if (!fitsSigned64(digits))
        return oldValue;

    const QString formatted = AmountFormat::groupDigits(digits.toULongLong(), QLatin1Char(','));
    // A field without a selection is treated as having its cursor at the end.
    const qsizetype n = newValue.text.size();
    const qsizetype end = newValue.selectionEnd() < 0 ? n : std::min(newValue.selectionEnd(), n);
    const qsizetype fromEnd = n - end;
    const qsizetype cursor = std::clamp<qsizetype>(formatted.size() - fromEnd, 0, formatted.size());
    return TextEditingValue::withCursor(formatted, cursor);
}
