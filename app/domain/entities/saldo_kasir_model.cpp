#include "domain/entities/saldo_kasir_model.h"

#include "services/exceptions.h"
#include "services/ordered_json.h"

#include <QJsonDocument>
#include <QJsonValue>

namespace {

QString requireString(const QJsonObject& json, const QString& key) {
    const QJsonValue value = json.value(key);
    if (!value.isString())
        throw ParseError(QStringLiteral("SaldoKasirModel: \"%1\" is not a string").arg(key));
    return value.toString();
}

// A whole number that fits 64 bits; toInteger gives its default for anything else, so two
// different defaults tell a real value from a refusal.
std::optional<qint64> asInteger(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

qint64 requireInteger(const QJsonObject& json, const QString& key) {
    if (const auto value = asInteger(json.value(key)))
        return *value;
    throw ParseError(QStringLiteral("SaldoKasirModel: \"%1\" is not an integer").arg(key));
}

// Missing and null both read as absent; any other non-integer is a broken reply.
std::optional<qint64> optionalInteger(const QJsonObject& json, const QString& key) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (const auto number = asInteger(value))
        return number;
    throw ParseError(QStringLiteral("SaldoKasirModel: \"%1\" is not an integer").arg(key));
}

} // namespace

QByteArray SaldoKasirModel::toJson() const {
    OrderedJson json;
    json.add(u"tanggal", tanggal)
        .add(u"nominal_100", nominal100)
        .add(u"nominal_1000", nominal1000)
        .add(u"nominal_10000", nominal10000)
        .add(u"nominal_100000", nominal100000)
        .add(u"nominal_200", nominal200)
        .add(u"nominal_2000", nominal2000)
        .add(u"nominal_20000", nominal20000)
        .add(u"nominal_500", nominal500)
        .add(u"nominal_5000", nominal5000)
        .add(u"nominal_50000", nominal50000)
        .add(u"nominal_75000", nominal75000)
        .add(u"isBeginningBalance", isBeginningBalance)
        .add(u"time", time)
        .add(u"total", total);
    return json.toJson();
}

SaldoKasirModel SaldoKasirModel::fromJson(const QJsonObject& json) {
    SaldoKasirModel m;
    m.tanggal = requireString(json, QStringLiteral("tanggal"));
    m.nominal100000 = requireInteger(json, QStringLiteral("nominal_100000"));
    m.nominal75000 = requireInteger(json, QStringLiteral("nominal_75000"));
    m.nominal50000 = requireInteger(json, QStringLiteral("nominal_50000"));
    m.nominal20000 = requireInteger(json, QStringLiteral("nominal_20000"));
    m.nominal10000 = requireInteger(json, QStringLiteral("nominal_10000"));
    m.nominal5000 = requireInteger(json, QStringLiteral("nominal_5000"));
    m.nominal2000 = requireInteger(json, QStringLiteral("nominal_2000"));
    m.nominal1000 = requireInteger(json, QStringLiteral("nominal_1000"));
    m.nominal500 = requireInteger(json, QStringLiteral("nominal_500"));
    m.nominal200 = requireInteger(json, QStringLiteral("nominal_200"));
    m.nominal100 = requireInteger(json, QStringLiteral("nominal_100"));
    m.total = requireInteger(json, QStringLiteral("total"));
    m.cash = optionalInteger(json, QStringLiteral("cash"));
    m.card = optionalInteger(json, QStringLiteral("card"));
    m.debit = optionalInteger(json, QStringLiteral("debit"));
    m.selisih = optionalInteger(json, QStringLiteral("selisih"));
    const QJsonValue beginning = json.value(QStringLiteral("isBeginningBalance"));
    if (!beginning.isBool())
        throw ParseError(QStringLiteral("SaldoKasirModel: \"isBeginningBalance\" is not a boolean"));
    m.isBeginningBalance = beginning.toBool();
    m.time = requireString(json, QStringLiteral("time"));
    return m;
}

SaldoKasirModel SaldoKasirModel::fromJsonBytes(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw ParseError(QStringLiteral("SaldoKasirModel: the reply is not a JSON object"));
    return fromJson(document.object());
}
