/*
 * Turns reply bodies into JSON objects or arrays and reads typed members from them, refusing any
 * mismatch with a ParseError. The body readers come first, then the member readers take the
 * resulting object. refuse formats every member refusal, and asInt decides what counts as an
 * integer for both integer readers. A missing key reaches each reader as an undefined QJsonValue,
 * so the required reads refuse it like a wrong type.
 */
#include "services/json_read.h"

#include "services/exceptions.h"

#include <QJsonDocument>
#include <QVariant>

namespace JsonRead {

namespace {
[[noreturn]] void refuse(QStringView record, QStringView key, QStringView what) {
    // The message reads record, colon, quoted key, then what is wrong, for example Sale: "total"
    // is not a string.
    throw ParseError(record.toString() + QStringLiteral(": \"") + key.toString() +
                     QStringLiteral("\" ") + what.toString());
}

std::optional<qint64> asInt(const QJsonValue& value) {
    // JSON numbers all arrive with the double type, so a string holding digits, such as "42", is
    // refused here rather than converted.
    if (!value.isDouble())
        return std::nullopt;
    // Qt keeps whole numbers that fit 64 bits as integers; fractions and larger values
    // stay doubles.
    const QVariant variant = value.toVariant();
    // For example 42 comes back as LongLong and is kept, while 4.5 comes back as Double and is
    // refused.
    if (variant.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return variant.toLongLong();
}
} // namespace

QJsonObject objectBody(const QByteArray& body, QStringView record) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // A body that fails to parse, including an empty one, gives a null document, so it lands in
    // this refusal too.
    if (!doc.isObject())
        throw ParseError(record.toString() + QStringLiteral(": reply is not a JSON object"));
    return doc.object();
}

QJsonArray arrayBody(const QByteArray& body, QStringView record) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isArray())
        throw ParseError(record.toString() + QStringLiteral(": reply is not a JSON array"));
    return doc.array();
}

QJsonObject object(const QJsonValue& value, QStringView record) {
    if (!value.isObject())
        throw ParseError(record.toString() + QStringLiteral(": element is not a JSON object"));
    return value.toObject();
}

QString requiredString(const QJsonObject& json, QStringView key, QStringView record) {
    const QJsonValue value = json.value(key);
    if (!value.isString())
        refuse(record, key, u"is not a string");
    return value.toString();
}

std::optional<QString> optionalString(const QJsonObject& json, QStringView key,
                                      QStringView record) {
    const QJsonValue value = json.value(key);
    // Only absent and null count as missing; an empty string is still returned as a value.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        refuse(record, key, u"is not a string");
    return value.toString();
}

qint64 requiredInt(const QJsonObject& json, QStringView key, QStringView record) {
    if (const auto number = asInt(json.value(key)))
        return *number;
    refuse(record, key, u"is not a 64-bit integer");
}

std::optional<qint64> optionalInt(const QJsonObject& json, QStringView key, QStringView record) {
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (const auto number = asInt(value))
        return number;
    refuse(record, key, u"is not a 64-bit integer");
}

bool requiredBool(const QJsonObject& json, QStringView key, QStringView record) {
    const QJsonValue value = json.value(key);
    if (!value.isBool())
        refuse(record, key, u"is not a boolean");
    return value.toBool();
}

QJsonArray requiredArray(const QJsonObject& json, QStringView key, QStringView record) {
    const QJsonValue value = json.value(key);
    if (!value.isArray())
        refuse(record, key, u"is not an array");
    return value.toArray();
}

QDateTime requiredDateTime(const QJsonObject& json, QStringView key, QStringView record) {
    const QString text = requiredString(json, key, record);
    // requiredString has already refused a missing or non-text value, so only text that Qt cannot
    // read as an ISO date with optional milliseconds fails the check below.
    const QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        refuse(record, key, u"is not an ISO 8601 date");
    return when;
}

} // namespace JsonRead
