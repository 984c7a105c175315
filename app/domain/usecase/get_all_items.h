/*
 * Catalogue use case: execute takes no input and returns whatever list outcome the shared item
 * repository gives.
 */
#pragma once

#include "domain/repository/item_repository.h"

#include <memory>

// Fetches the whole catalogue.
class GetAllItems {
public:
    explicit GetAllItems(std::shared_ptr<ItemRepository> repository);
    QCoro::Task<Outcome<QList<ItemModels>>> execute();

private:
    std::shared_ptr<ItemRepository> m_repository;
};
