/*
 * Turns a drawer cash movement into JSON, with its four keys always in the same order.
 */
#include "domain/entities/kasir_model.h"

#include "services/ordered_json.h"

QByteArray KasirModel::toJson() const {
    OrderedJson json;
    json.add(u"tanggal", tanggal).add(u"jam", jam).add(u"nominal", nominal).add(u"type", type);
    return json.toJson();
}
