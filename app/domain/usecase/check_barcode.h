#pragma once

#include "domain/repository/item_repository.h"

#include <memory>

// Looks one item up by its barcode.
class CheckBarcode {
public:
    explicit CheckBarcode(std::shared_ptr<ItemRepository> repository);
    QCoro::Task<Outcome<ItemModels>> execute(QString barcode);

private:
    std::shared_ptr<ItemRepository> m_repository;
};
