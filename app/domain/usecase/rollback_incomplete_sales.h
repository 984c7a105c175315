#pragma once

#include "domain/repository/auth_repository.h"

#include <memory>

// Asks the backend to roll back the sales an earlier run left unfinished.
class RollbackIncompleteSales {
public:
    explicit RollbackIncompleteSales(std::shared_ptr<AuthRepository> repository);
    QCoro::Task<Outcome<QString>> execute();

private:
    std::shared_ptr<AuthRepository> m_repository;
};
