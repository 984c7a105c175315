/*
 * Builds the body of a stock change request, with its four keys in a fixed order.
 */
#include "domain/entities/update_stock_item_request_model.h"

#include "services/ordered_json.h"

QByteArray UpdateStockItemRequestModel::toJson() const {
    return OrderedJson()
        .add(u"qty", qty)
        .add(u"barcode", barcode)
        .add(u"isIncrement", isIncrement)
        .add(u"isStored", isStored)
        .toJson();
}
