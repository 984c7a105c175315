/*
 * Sends one item's stock change to the item repository and returns its outcome without change.
 */
#include "domain/usecase/update_stock_item.h"

UpdateStockItem::UpdateStockItem(std::shared_ptr<ItemRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>> UpdateStockItem::execute(UpdateStockItemRequestModel request) {
    co_return co_await m_repository->updateStock(std::move(request));
}
