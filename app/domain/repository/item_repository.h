/*
 * Abstract item operations. Each returns a QCoro task resolving to an Outcome: the full catalogue,
 * one item looked up by barcode, or a single or batched stock change. The request and item types
 * are passed by value into the coroutines.
 */
#pragma once

#include "domain/entities/item_models.h"
#include "domain/entities/update_stock_item_request_model.h"
#include "resources/outcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class ItemRepository {
public:
    virtual ~ItemRepository() = default;
    virtual QCoro::Task<Outcome<QList<ItemModels>>> getAllItems() = 0;
    virtual QCoro::Task<Outcome<ItemModels>> checkBarcode(QString barcode) = 0;
    virtual QCoro::Task<Outcome<QString>> updateStock(UpdateStockItemRequestModel request) = 0;
    /* The whole list is handed over in one call. */
    virtual QCoro::Task<Outcome<QString>>
    batchUpdateStock(QList<UpdateStockItemRequestModel> requests) = 0;
};
