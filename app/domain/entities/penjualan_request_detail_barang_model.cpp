/*
 * Builds the JSON for one sold line, with its three keys in a fixed order.
 */
#include "domain/entities/penjualan_request_detail_barang_model.h"

OrderedJson PenjualanRequestDetailBarangModel::toJson() const {
    OrderedJson json;
    json.add(u"barcode", barcode).add(u"qty", qty).add(u"total", total);
    return json;
}
