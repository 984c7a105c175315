/*
 * Reads one promotion element from a parsed JSON object into optionals: a member that is absent or
 * null stays empty, and a member of the wrong type raises.
 */
#include "domain/entities/list_barang_element.h"

#include "services/json_read.h"

ListBarangElement ListBarangElement::fromJson(const QJsonObject& json) {
    // Record name given to each JsonRead call.
    constexpr QStringView record = u"ListBarangElement";
    ListBarangElement element;
    element.barcode = JsonRead::optionalString(json, u"barcode", record);
    element.namaBarang = JsonRead::optionalString(json, u"nama_barang", record);
    element.hargaJual = JsonRead::optionalInt(json, u"harga_jual", record);
    element.namaSupplier = JsonRead::optionalString(json, u"nama_supplier", record);
    element.qty = JsonRead::optionalInt(json, u"qty", record);
    return element;
}
