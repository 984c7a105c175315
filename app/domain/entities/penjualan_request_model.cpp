/*
 * Builds the posted sale's JSON; each line is converted in list order and nested as an ordered
 * array after the five header fields.
 */
#include "domain/entities/penjualan_request_model.h"

OrderedJson PenjualanRequestModel::toJson() const {
    // An empty cart still gives "detail_barang": [].
    QList<OrderedJson> details;
    details.reserve(detailBarang.size());
    for (const auto& line : detailBarang)
        details.append(line.toJson());
    OrderedJson json;
    json.add(u"tanggal", tanggal)
        .add(u"sub_total", subTotal)
        .add(u"tax", tax)
        .add(u"total_transaksi", totalTransaksi)
        .add(u"potongan", potongan)
        .add(u"detail_barang", details);
    return json;
}
