#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

#include <optional>

// One item inside a promotion: a referenced item or a free one.
struct ListBarangElement {
    std::optional<QString> barcode;
    std::optional<QString> namaBarang;
    std::optional<qint64> hargaJual;
    std::optional<QString> namaSupplier;
    std::optional<qint64> qty;

    // Every member may be missing or null; a member of another type raises ParseError.
    static ListBarangElement fromJson(const QJsonObject& json);
};
