/*
 * Declares the item repository that wraps the item data source's tasks into Outcome results.
 */
#pragma once

#include "data/datasources/item_remote_data_source.h"
#include "domain/repository/item_repository.h"

#include <memory>

class ItemRepositoryImpl : public ItemRepository {
public:
    explicit ItemRepositoryImpl(std::shared_ptr<ItemRemoteDataSource> dataSource);

    QCoro::Task<Outcome<QList<ItemModels>>> getAllItems() override;
    QCoro::Task<Outcome<ItemModels>> checkBarcode(QString barcode) override;
    QCoro::Task<Outcome<QString>> updateStock(UpdateStockItemRequestModel request) override;
    QCoro::Task<Outcome<QString>>
    batchUpdateStock(QList<UpdateStockItemRequestModel> requests) override;

private:
    /* Used by every method without a check, so it must be set at construction. */
    std::shared_ptr<ItemRemoteDataSource> m_dataSource;
};
