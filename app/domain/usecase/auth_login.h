/*
 * Use case that keeps the shared auth repository and forwards each login request to it unchanged.
 */
#pragma once

#include "domain/repository/auth_repository.h"

#include <memory>

// Signs the cashier in.
class AuthLogin {
public:
    explicit AuthLogin(std::shared_ptr<AuthRepository> repository);
    QCoro::Task<Outcome<AuthModelResponse>> login(AuthModelRequest request);

private:
    std::shared_ptr<AuthRepository> m_repository;
};
