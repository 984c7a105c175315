#pragma once

#include "domain/repository/item_repository.h"

#include <memory>

// Moves the stock of several items in one request.
class BatchUpdateStockItem {
public:
    explicit BatchUpdateStockItem(std::shared_ptr<ItemRepository> repository);
    QCoro::Task<Outcome<QString>> execute(QList<UpdateStockItemRequestModel> requests);

private:
    std::shared_ptr<ItemRepository> m_repository;
};
