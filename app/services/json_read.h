#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Typed reads of reply members. Every refusal raises ParseError naming the record and key,
// so a broken reply never turns into a half-filled record. For the optional reads a missing
// key and a JSON null both mean absent.
namespace JsonRead {

// The reply body as one JSON object / array.
QJsonObject objectBody(const QByteArray& body, QStringView record);
QJsonArray arrayBody(const QByteArray& body, QStringView record);
// One element of an array that must be an object.
QJsonObject object(const QJsonValue& value, QStringView record);

QString requiredString(const QJsonObject& json, QStringView key, QStringView record);
std::optional<QString> optionalString(const QJsonObject& json, QStringView key, QStringView record);

// Whole numbers within 64 bits; a fraction or anything larger is refused.
qint64 requiredInt(const QJsonObject& json, QStringView key, QStringView record);
std::optional<qint64> optionalInt(const QJsonObject& json, QStringView key, QStringView record);

bool requiredBool(const QJsonObject& json, QStringView key, QStringView record);
QJsonArray requiredArray(const QJsonObject& json, QStringView key, QStringView record);

// An ISO 8601 date, or date and time with optional fraction and zone.
QDateTime requiredDateTime(const QJsonObject& json, QStringView key, QStringView record);

} // namespace JsonRead
