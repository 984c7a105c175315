/*
 * Asks the auth repository to roll back unfinished sales and returns its outcome as given.
 */
#include "domain/usecase/rollback_incomplete_sales.h"

RollbackIncompleteSales::RollbackIncompleteSales(std::shared_ptr<AuthRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>> RollbackIncompleteSales::execute() {
    co_return co_await m_repository->rollbackIncompleteSales();
}
