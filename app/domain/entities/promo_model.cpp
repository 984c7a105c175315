/*
 * Builds promotions from a parsed JSON reply. Each object becomes a PromoModel whose optional
 * members stay empty when absent or null, while the validity date and both element lists are
 * required. The entries of those lists go through ListBarangElement::fromJson. Any failure raises
 * ParseError and abandons the whole result.
 */
#include "domain/entities/promo_model.h"

#include "services/json_read.h"

namespace {
// Reads the array under a required key, so a missing list raises. Every entry must be an object; a
// non-object entry raises, and the error is named for ListBarangElement.
QList<ListBarangElement> elements(const QJsonObject& json, QStringView key) {
    const QJsonArray array = JsonRead::requiredArray(json, key, u"PromoModel");
    QList<ListBarangElement> list;
    list.reserve(array.size());
    for (const QJsonValue& value : array)
        list.append(ListBarangElement::fromJson(JsonRead::object(value, u"ListBarangElement")));
    return list;
}
} // namespace

PromoModel PromoModel::fromJson(const QJsonObject& json) {
    constexpr QStringView record = u"PromoModel";
    PromoModel promo;
    promo.id = JsonRead::optionalString(json, u"_id", record);
    promo.batasKuota = JsonRead::optionalInt(json, u"batas_kuota", record);
    promo.used = JsonRead::optionalInt(json, u"used", record);
    promo.berlakuPromo = JsonRead::requiredDateTime(json, u"berlaku_promo", record);
    promo.deskripsi = JsonRead::optionalString(json, u"deskripsi", record);
    promo.kuota = JsonRead::optionalInt(json, u"kuota", record);
    promo.quantity = JsonRead::optionalInt(json, u"quantity", record);
    promo.typePromo = JsonRead::optionalString(json, u"type_promo", record);
    // value_promo may hold any JSON type, so it is kept as a raw QJsonValue with no typed check.
    // Only an absent or null value leaves it empty.
    const QJsonValue value = json.value(u"value_promo");
    if (!value.isUndefined() && !value.isNull())
        promo.valuePromo = value;
    promo.type = JsonRead::optionalString(json, u"type", record);
    promo.listPromo = elements(json, u"list_promo");
    promo.listBarang = elements(json, u"list_barang");
    return promo;
}

// Parses entries in array order. The first bad entry raises, and no partial list is returned.
QList<PromoModel> promoModelFromJson(const QJsonArray& array) {
    QList<PromoModel> promos;
    promos.reserve(array.size());
    for (const QJsonValue& value : array)
        promos.append(PromoModel::fromJson(JsonRead::object(value, u"PromoModel")));
    return promos;
}
