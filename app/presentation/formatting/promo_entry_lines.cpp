/*
 * Turns one promotion into the four lines the promotions dialog shows, filling absent fields with
 * fixed placeholders, and renders any JSON discount value as plain text.
 */
#include "presentation/formatting/promo_entry_lines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <QVariant>

#include <cmath>

namespace {
// An item without a name shows "-" in both the reference list and the gift list.
QString nameOf(const ListBarangElement& item) { return item.namaBarang.value_or(QStringLiteral("-")); }

// An absent count prints as the word null, as in "Kuota Minimum : null".
QString numberOrNull(const std::optional<qint64>& n) {
    return n ? QString::number(*n) : QStringLiteral("null");
}

// Non-finite values print as NaN, Infinity or -Infinity; zero and magnitudes from 1e-6 up to below
// 1e21 use plain decimals, and all others use the shortest exponent form. A result with neither a
// point nor an exponent gains ".0", so 3.0 prints "3.0" and 0 prints "0.0".
QString realText(double d) {
    if (!std::isfinite(d))
        return std::isnan(d) ? QStringLiteral("NaN")
                             : (d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    const double magnitude = std::fabs(d);
    const bool fixed = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    QString text = QString::number(d, fixed ? 'f' : 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}
} // namespace

// Null and undefined fall through to "0"; arrays and objects come out as compact JSON, e.g. [1,2].
QString PromoEntryLines::plainText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // Qt's reader keeps whole numbers within 64 bits as integers and the rest as reals.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return QString::number(variant.toLongLong());
        return realText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("0");
}

// A missing description gives "-", a missing qty counts as 0 and a missing discount as "0"; an
// empty list leaves just its label, e.g. "Daftar Acuan : ".
PromoEntryLines PromoEntryLines::of(const PromoModel& promo) {
    PromoEntryLines lines;
    lines.title = promo.deskripsi.value_or(QStringLiteral("-"));

    QStringList referenced;
    for (const auto& item : promo.listBarang)
        referenced << nameOf(item) + QStringLiteral(" (") + QString::number(item.qty.value_or(0)) +
                          QLatin1Char(')');
    lines.acuan = QStringLiteral("Daftar Acuan : ") + referenced.join(QStringLiteral(", "));

    QStringList gifts;
    for (const auto& item : promo.listPromo)
        gifts << nameOf(item);
    lines.hadiah = QStringLiteral("Daftar Hadiah : ") + gifts.join(QStringLiteral(", ")) +
                   QStringLiteral(" / Potongan : ") +
                   (promo.valuePromo ? plainText(*promo.valuePromo) : QStringLiteral("0"));

    lines.kuota = QStringLiteral("Kuota : ") + numberOrNull(promo.kuota) +
                  QStringLiteral(" / Kuota Minimum : ") + numberOrNull(promo.batasKuota) +
                  QStringLiteral(" / Kuota Terpakai : ") + numberOrNull(promo.used);
    return lines;
}
