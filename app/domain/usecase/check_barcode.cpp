/*
 * Forwards one barcode to the item repository's lookup and returns the outcome it produces.
 */
#include "domain/usecase/check_barcode.h"

CheckBarcode::CheckBarcode(std::shared_ptr<ItemRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<ItemModels>> CheckBarcode::execute(QString barcode) {
    co_return co_await m_repository->checkBarcode(std::move(barcode));
}
