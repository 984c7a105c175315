#pragma once

#include "domain/entities/list_barang_element.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// One promotion as the backend runs it; the till only shows it.
struct PromoModel {
    std::optional<QString> id;
    std::optional<qint64> batasKuota;
    std::optional<qint64> used;
    QDateTime berlakuPromo;
    std::optional<QString> deskripsi;
    std::optional<qint64> kuota;
    std::optional<qint64> quantity;
    std::optional<QString> typePromo;
    std::optional<QJsonValue> valuePromo; // any JSON value, kept as sent
    std::optional<QString> type;
    QList<ListBarangElement> listPromo;
    QList<ListBarangElement> listBarang;

    // "berlaku_promo", "list_promo" and "list_barang" are required; a missing required
    // member, a mistyped one or an unreadable date raises ParseError.
    static PromoModel fromJson(const QJsonObject& json);
};

// The promotions reply: an array of promotion objects, in order. One bad entry fails all.
QList<PromoModel> promoModelFromJson(const QJsonArray& array);
