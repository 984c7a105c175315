/*
 * Builds JSON object text by appending comma-separated members to one byte buffer in call order,
 * with nested objects and arrays written from their own buffers.
 */
#include "services/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray OrderedJson::encode(const QJsonValue& value) {
    // QJsonDocument only serialises objects and arrays, so the value is wrapped in a one-element
    // array and the brackets are cut off: a string a"b becomes ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

OrderedJson& OrderedJson::addRaw(QStringView key, const QByteArray& json) {
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += encode(QJsonValue(key.toString()));
    m_members += ':';
    m_members += json;
    return *this;
}

OrderedJson& OrderedJson::add(QStringView key, const QString& value) {
    return addRaw(key, encode(QJsonValue(value)));
}

OrderedJson& OrderedJson::add(QStringView key, qint64 value) {
    // Written as decimal digits, so every 64-bit value keeps its exact digits.
    return addRaw(key, QByteArray::number(value));
}

OrderedJson& OrderedJson::add(QStringView key, double value) {
    return addRaw(key, encode(QJsonValue(value)));
}

OrderedJson& OrderedJson::add(QStringView key, bool value) {
    return addRaw(key, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
}

OrderedJson& OrderedJson::addNull(QStringView key) { return addRaw(key, QByteArrayLiteral("null")); }

OrderedJson& OrderedJson::add(QStringView key, const OrderedJson& object) {
    return addRaw(key, object.toJson());
}

OrderedJson& OrderedJson::add(QStringView key, const QList<OrderedJson>& objects) {
    QByteArray array = "[";
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (i)
            array += ',';
        array += objects[i].toJson();
    }
    array += ']';
    return addRaw(key, array);
}

// With no members added this yields {}.
QByteArray OrderedJson::toJson() const { return '{' + m_members + '}'; }
