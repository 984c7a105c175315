/*
 * Forwards a sign-in request to the auth repository and hands back its outcome unchanged.
 */
#include "domain/usecase/auth_login.h"

AuthLogin::AuthLogin(std::shared_ptr<AuthRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<AuthModelResponse>> AuthLogin::login(AuthModelRequest request) {
    co_return co_await m_repository->login(std::move(request));
}
