/*
 * Asks the item repository for every item and returns its outcome without change.
 */
#include "domain/usecase/get_all_items.h"

GetAllItems::GetAllItems(std::shared_ptr<ItemRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QList<ItemModels>>> GetAllItems::execute() {
    co_return co_await m_repository->getAllItems();
}
