/*
 * Asks the drawer repository for the day's opening-balance check and passes its outcome back.
 */
#include "domain/usecase/check_cashier.h"

CheckCashier::CheckCashier(std::shared_ptr<SaldoKasirRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>> CheckCashier::execute() {
    co_return co_await m_repository->checkSaldoAwalHarian();
}
