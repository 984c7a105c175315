/*
 * Converts a drawer count to and from JSON. toJson writes fifteen keys through OrderedJson in a
 * fixed order, while fromJson looks each member up by key, so the reply's order does not matter
 * there. The denomination counts, the total, the flag, the date and the time are required; the
 * four closing figures are optional.
 */
#include "domain/entities/saldo_kasir_model.h"

#include "services/json_read.h"
#include "services/ordered_json.h"

#include <QJsonObject>

namespace {
// Record name given to each JsonRead call.
constexpr QStringView kRecord = u"SaldoKasirModel";

// Shorthand for the eleven piece counts and the total, each of them a required integer.
qint64 requireInteger(const QJsonObject& json, QStringView key) {
    return JsonRead::requiredInt(json, key, kRecord);
}
} // namespace

// Keys follow the order the backend expects, which sorts denominations as text (100, 1000, 10000,
// 100000, 200, …) and not by value. cash, card, debit and selisih are never written.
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
    m.tanggal = JsonRead::requiredString(json, u"tanggal", kRecord);
    m.nominal100000 = requireInteger(json, u"nominal_100000");
    m.nominal75000 = requireInteger(json, u"nominal_75000");
    m.nominal50000 = requireInteger(json, u"nominal_50000");
    m.nominal20000 = requireInteger(json, u"nominal_20000");
    m.nominal10000 = requireInteger(json, u"nominal_10000");
    m.nominal5000 = requireInteger(json, u"nominal_5000");
    m.nominal2000 = requireInteger(json, u"nominal_2000");
    m.nominal1000 = requireInteger(json, u"nominal_1000");
    m.nominal500 = requireInteger(json, u"nominal_500");
    m.nominal200 = requireInteger(json, u"nominal_200");
    m.nominal100 = requireInteger(json, u"nominal_100");
    m.total = requireInteger(json, u"total");
    // Closing figures may be absent or null and then stay empty.
    m.cash = JsonRead::optionalInt(json, u"cash", kRecord);
    m.card = JsonRead::optionalInt(json, u"card", kRecord);
    m.debit = JsonRead::optionalInt(json, u"debit", kRecord);
    m.selisih = JsonRead::optionalInt(json, u"selisih", kRecord);
    m.isBeginningBalance = JsonRead::requiredBool(json, u"isBeginningBalance", kRecord);
    m.time = JsonRead::requiredString(json, u"time", kRecord);
    return m;
}

// The body must parse to a JSON object before any member is read; any other body raises
// ParseError.
SaldoKasirModel SaldoKasirModel::fromJsonBytes(const QByteArray& body) {
    return fromJson(JsonRead::objectBody(body, kRecord));
}
