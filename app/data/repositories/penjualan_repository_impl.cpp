/*
 * Wraps each sales data source task with repositoryCall and a message, giving Outcome results.
 */
#include "data/repositories/penjualan_repository_impl.h"

#include "services/remote_call.h"

PenjualanRepositoryImpl::PenjualanRepositoryImpl(std::shared_ptr<PenjualanDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QCoro::Task<Outcome<PenjualanResponseModel>>
PenjualanRepositoryImpl::postPenjualan(PenjualanRequestModel request) {
    // None of these methods is a coroutine; each returns the task repositoryCall builds, with the
    // argument moved into the data source call first.
    return repositoryCall(m_dataSource->postPenjualan(std::move(request)),
                          QStringLiteral("Error Post Penjualan"));
}

QCoro::Task<Outcome<QString>> PenjualanRepositoryImpl::deletePenjualan(QString noTransaksi) {
    return repositoryCall(m_dataSource->deletePenjualan(std::move(noTransaksi)),
                          QStringLiteral("Error Delete Penjualan"));
}

QCoro::Task<Outcome<QList<PromoModel>>> PenjualanRepositoryImpl::getPromo() {
    return repositoryCall(m_dataSource->getPromo(), QStringLiteral("Error Get List Promo"));
}
