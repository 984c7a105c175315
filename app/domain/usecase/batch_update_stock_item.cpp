/*
 * Passes a whole list of stock changes to the item repository in one call and returns its outcome
 * untouched.
 */
#include "domain/usecase/batch_update_stock_item.h"

BatchUpdateStockItem::BatchUpdateStockItem(std::shared_ptr<ItemRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>>
BatchUpdateStockItem::execute(QList<UpdateStockItemRequestModel> requests) {
    co_return co_await m_repository->batchUpdateStock(std::move(requests));
}
