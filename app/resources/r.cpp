/*
 * Implements the shared utilities: Indonesian month names, the accent palette, date and time
 * strings, digit extraction, cash rounding suggestions, and the screen bar calls that forward to
 * the current NoticePresenter. Every date and time string comes from Clock::current(), so
 * installing a FixedClock fixes all of them. The Toast calls do nothing when no presenter is
 * current.
 */
#include "resources/r.h"

#include "resources/ui_scale.h"
#include "services/clock.h"
#include "services/notices.h"

#include <cmath>

// getTodayWithMonthName indexes this list with month - 1, so it must stay in calendar order.
const QStringList& R::Utils::monthNames() {
    static const QStringList names{
        QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maret"),
        QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
        QStringLiteral("Juli"),    QStringLiteral("Agustus"),  QStringLiteral("September"),
        QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Desember")};
    return names;
}

// Built once on the first call. orangeFamily reads index 5, so inserting or reordering entries
// changes which family it returns.
const QList<AccentFamily>& R::Utils::accentColors() {
    static const QList<AccentFamily> families{
        {QStringLiteral("teal"), QColor(0x00, 0x96, 0x88)},
        {QStringLiteral("green"), QColor(0x4C, 0xAF, 0x50)},
        {QStringLiteral("lightGreen"), QColor(0x8B, 0xC3, 0x4A)},
        {QStringLiteral("lime"), QColor(0xCD, 0xDC, 0x39)},
        {QStringLiteral("amber"), QColor(0xFF, 0xC1, 0x07)},
        {QStringLiteral("orange"), QColor(0xFF, 0x98, 0x00)},
        {QStringLiteral("red"), QColor(0xF4, 0x43, 0x36)},
        {QStringLiteral("pink"), QColor(0xE9, 0x1E, 0x63)},
        {QStringLiteral("cyan"), QColor(0x00, 0xBC, 0xD4)},
        {QStringLiteral("blue"), QColor(0x21, 0x96, 0xF3)},
        {QStringLiteral("lightBlue"), QColor(0x03, 0xA9, 0xF4)},
        {QStringLiteral("blueGrey"), QColor(0x60, 0x7D, 0x8B)},
    };
    return families;
}

AccentFamily R::Utils::orangeFamily() { return accentColors().at(5); }

QString R::Utils::getToday() {
    return Clock::current().now().toString(QStringLiteral("yyyy-MM-dd"));
}

QString R::Utils::getTime() {
    return Clock::current().now().toString(QStringLiteral("HH:mm:ss"));
}

// Splits the yyyy-MM-dd date. For example, "2024-03-05" gives parts 2024, 03 and 05; month 3 picks
// "Maret", giving "2024 Maret 05". A month outside 1..12 leaves the name empty instead of indexing
// out of range.
QString R::Utils::getTodayWithMonthName() {
    const QStringList parts = getToday().split(QLatin1Char('-'));
    const int month = parts.value(1).toInt();
    const QString name = month >= 1 && month <= 12 ? monthNames().at(month - 1) : QString();
    return parts.value(0) + QLatin1Char(' ') + name + QLatin1Char(' ') + parts.value(2);
}

// Keeps only ASCII digits and reads them as one number, so "Rp. 12,500" gives 12500 and "-5" gives
// 5. Empty text, text with no digits, and more digits than fit in 64 bits all give 0.
qint64 R::Utils::extractNumber(const QString& text) {
    if (text.isEmpty())
        return 0;
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

// For each note, gives the next multiple of that note above the amount. For example, 12,300 gives
// 13,000, 14,000, 15,000, 20,000, 50,000 and 100,000. Exact multiples are skipped, so 10,000
// yields only 50,000 and 100,000. Duplicates are kept: 1,500 gives 2,000 twice.
QList<double> R::Utils::roundingPrice(double amount) {
    QList<double> out;
    for (const double note : {1000.0, 2000.0, 5000.0, 10000.0, 50000.0, 100000.0}) {
        double m = std::fmod(amount, note);
        // fmod keeps the sign of the amount, so adding the note makes the remainder non-negative.
        // For example, -300 with note 1,000 gives m = 700 and a result of 0.
        if (m < 0)
            m += note;
        if (m != 0)
            out.append(amount - m + note);
    }
    return out;
}

void R::Toast::success(QObject* screen, const QString& text) {
    if (auto* presenter = NoticePresenter::current())
        presenter->showBar(screen, NoticePresenter::Kind::Success, text);
}

void R::Toast::error(QObject* screen, const QString& text) {
    if (auto* presenter = NoticePresenter::current())
        presenter->showBar(screen, NoticePresenter::Kind::Error, text);
}

// Subtracts two scaled text units. At a text scale of 1.5, size 18 with reference 300 becomes 18 -
// 3 = 15.
double adaptiveText(double size, double reference) {
    return reference > 250 ? size - UiScale::current().sp(2) : size;
}
