/*
 * Fetches the day's drawer record from the drawer repository and returns its outcome unchanged.
 */
#include "domain/usecase/get_saldo_kasir_by_date.h"

GetSaldoKasirByDate::GetSaldoKasirByDate(std::shared_ptr<SaldoKasirRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<SaldoKasirModel>> GetSaldoKasirByDate::execute() {
    co_return co_await m_repository->getSaldoKasirByDate();
}
