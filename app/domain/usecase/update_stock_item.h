/*
 * Single-item stock use case over a shared item repository; changes to several items at once go
 * through BatchUpdateStockItem instead.
 */
#pragma once

#include "domain/repository/item_repository.h"

#include <memory>

// Moves the stock of one item.
class UpdateStockItem {
public:
    explicit UpdateStockItem(std::shared_ptr<ItemRepository> repository);
    QCoro::Task<Outcome<QString>> execute(UpdateStockItemRequestModel request);

private:
    std::shared_ptr<ItemRepository> m_repository;
};
