/*
 * Wraps each drawer data source task with repositoryCall and a message, giving the caller an
 * Outcome.
 */
#include "data/repositories/saldo_kasir_repository_impl.h"

#include "services/remote_call.h"

SaldoKasirRepositoryImpl::SaldoKasirRepositoryImpl(
    std::shared_ptr<SaldoKasirRemoteDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QCoro::Task<Outcome<SaldoKasirModel>> SaldoKasirRepositoryImpl::postSaldoKasir(SaldoKasirModel model) {
    co_return co_await repositoryCall(m_dataSource->postSaldoKasir(std::move(model)),
                                      QStringLiteral("Error Post Saldo Kasir"));
}

QCoro::Task<Outcome<SaldoKasirModel>> SaldoKasirRepositoryImpl::getSaldoKasirByDate() {
    // Takes no date and forwards to getSaldoKasir, which sends the cashiers request with no date.
    co_return co_await repositoryCall(m_dataSource->getSaldoKasir(),
                                      QStringLiteral("Error Get Saldo Kasir"));
}

QCoro::Task<Outcome<QString>> SaldoKasirRepositoryImpl::checkSaldoAwalHarian() {
    // Reuses the fallback text of postSaldoKasir, as does postKasir, so the message alone does not
    // tell the three calls apart.
    co_return co_await repositoryCall(m_dataSource->checkSaldoAwalHarian(),
                                      QStringLiteral("Error Post Saldo Kasir"));
}

QCoro::Task<Outcome<QString>> SaldoKasirRepositoryImpl::postKasir(KasirModel model) {
    co_return co_await repositoryCall(m_dataSource->postKasir(std::move(model)),
                                      QStringLiteral("Error Post Saldo Kasir"));
}
