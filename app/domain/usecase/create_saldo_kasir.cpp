/*
 * Posts a drawer count through the drawer repository and returns the outcome holding the stored
 * model.
 */
#include "domain/usecase/create_saldo_kasir.h"

CreateSaldoKasir::CreateSaldoKasir(std::shared_ptr<SaldoKasirRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<SaldoKasirModel>> CreateSaldoKasir::execute(SaldoKasirModel model) {
    co_return co_await m_repository->postSaldoKasir(std::move(model));
}
