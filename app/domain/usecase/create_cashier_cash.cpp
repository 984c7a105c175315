/*
 * Hands a drawer cash movement to the drawer repository's postKasir and returns its outcome
 * unchanged.
 */
#include "domain/usecase/create_cashier_cash.h"

CreateCashierCash::CreateCashierCash(std::shared_ptr<SaldoKasirRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>> CreateCashierCash::execute(KasirModel model) {
    co_return co_await m_repository->postKasir(std::move(model));
}
