/*
 * Forwards a sale number to the sales repository's delete and returns its outcome unchanged.
 */
#include "domain/usecase/delete_penjualan.h"

DeletePenjualan::DeletePenjualan(std::shared_ptr<PenjualanRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>> DeletePenjualan::execute(QString noTransaksi) {
    co_return co_await m_repository->deletePenjualan(std::move(noTransaksi));
}
