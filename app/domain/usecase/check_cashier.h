#pragma once

#include "domain/repository/saldo_kasir_repository.h"

#include <memory>

// Asks whether the day's opening balance exists.
class CheckCashier {
public:
    explicit CheckCashier(std::shared_ptr<SaldoKasirRepository> repository);
    QCoro::Task<Outcome<QString>> execute();

private:
    std::shared_ptr<SaldoKasirRepository> m_repository;
};
