/*
 * Wraps each item data source task with repositoryCall and a per-operation message, producing an
 * Outcome. Only getAllItems looks at the result before handing it on.
 */
#include "data/repositories/item_repository_impl.h"

#include "services/diagnostics.h"
#include "services/remote_call.h"

ItemRepositoryImpl::ItemRepositoryImpl(std::shared_ptr<ItemRemoteDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QCoro::Task<Outcome<QList<ItemModels>>> ItemRepositoryImpl::getAllItems() {
    Outcome<QList<ItemModels>> outcome =
        co_await repositoryCall(m_dataSource->getAllItems(), QStringLiteral("Error Get All Item"));
    // The failure branch does nothing and a success writes one diagnostics line; the outcome
    // itself is returned unchanged either way.
    outcome.fold([](const QString&) {},
                 [](const QList<ItemModels>&) {
                     Diagnostics::write(QStringLiteral("IMPLEMENT SUCCESS STATE"));
                 });
    co_return outcome;
}

QCoro::Task<Outcome<ItemModels>> ItemRepositoryImpl::checkBarcode(QString barcode) {
    // Forwards to the data source's getBarcode under the repository's checkBarcode name.
    co_return co_await repositoryCall(m_dataSource->getBarcode(std::move(barcode)),
                                      QStringLiteral("Error Get Detail Item By Barcode"));
}

QCoro::Task<Outcome<QString>> ItemRepositoryImpl::updateStock(UpdateStockItemRequestModel request) {
    co_return co_await repositoryCall(m_dataSource->updateStockItem(std::move(request)),
                                      QStringLiteral("Error Get Update Stock Item"));
}

QCoro::Task<Outcome<QString>>
ItemRepositoryImpl::batchUpdateStock(QList<UpdateStockItemRequestModel> requests) {
    co_return co_await repositoryCall(m_dataSource->batchUpdateStockItem(std::move(requests)),
                                      QStringLiteral("Error Batch Update Stock Item"));
}
