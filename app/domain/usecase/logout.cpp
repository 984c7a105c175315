/*
 * Forwards a logout request to the auth repository and returns its outcome.
 */
#include "domain/usecase/logout.h"

Logout::Logout(std::shared_ptr<AuthRepository> repository) : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>> Logout::execute(LogoutModelRequest request) {
    co_return co_await m_repository->logout(std::move(request));
}
