#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <initializer_list>

// A JSON object written in the order its members are added. QJsonObject sorts its keys,
// but several request bodies have a fixed key order that the backend relies on.
class OrderedJson {
public:
    OrderedJson& add(QStringView key, const QString& value);
    OrderedJson& add(QStringView key, const char* value) { return add(key, QString::fromUtf8(value)); }
    OrderedJson& add(QStringView key, qint64 value);
    OrderedJson& add(QStringView key, int value) { return add(key, static_cast<qint64>(value)); }
    OrderedJson& add(QStringView key, double value);
    OrderedJson& add(QStringView key, bool value);
    OrderedJson& addNull(QStringView key);
    OrderedJson& add(QStringView key, const OrderedJson& object);
    // A JSON array of objects, each written in its own order.
    OrderedJson& add(QStringView key, const QList<OrderedJson>& objects);
    // A value already written as JSON text.
    OrderedJson& addRaw(QStringView key, const QByteArray& json);

    QByteArray toJson() const;

    // JSON text of one value, escaped as QJsonDocument escapes it.
    static QByteArray encode(const QJsonValue& value);

private:
    QByteArray m_members;
};
