#pragma once

#include "domain/repository/auth_repository.h"

#include <memory>

// Signs the cashier out at the backend.
class Logout {
public:
    explicit Logout(std::shared_ptr<AuthRepository> repository);
    QCoro::Task<Outcome<QString>> execute(LogoutModelRequest request);

private:
    std::shared_ptr<AuthRepository> m_repository;
};
