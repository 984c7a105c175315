#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <optional>

// One drawer count: pieces per denomination (not amounts), the counted total, and the
// closing figures that only the backend fills in.
struct SaldoKasirModel {
    QString tanggal;
    qint64 nominal100000 = 0;
    qint64 nominal75000 = 0;
    qint64 nominal50000 = 0;
    qint64 nominal20000 = 0;
    qint64 nominal10000 = 0;
    qint64 nominal5000 = 0;
    qint64 nominal2000 = 0;
    qint64 nominal1000 = 0;
    qint64 nominal500 = 0;
    qint64 nominal200 = 0;
    qint64 nominal100 = 0;
    qint64 total = 0;
    std::optional<qint64> cash;
    std::optional<qint64> card;
    std::optional<qint64> debit;
    std::optional<qint64> selisih;
    bool isBeginningBalance = false;
    QString time;

    // The fifteen members the backend expects, in its order; the closing figures are
    // never sent.
    QByteArray toJson() const;
    // Raises ParseError when a required member is missing or of another type.
    static SaldoKasirModel fromJson(const QJsonObject& json);
    // The reply body read as a record; anything but a JSON object raises ParseError.
    static SaldoKasirModel fromJsonBytes(const QByteArray& body);

    bool operator==(const SaldoKasirModel&) const = default;
};
