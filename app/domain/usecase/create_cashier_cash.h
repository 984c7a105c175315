#pragma once

#include "domain/repository/saldo_kasir_repository.h"

#include <memory>

// Records cash put into or taken from the drawer.
class CreateCashierCash {
public:
    explicit CreateCashierCash(std::shared_ptr<SaldoKasirRepository> repository);
    QCoro::Task<Outcome<QString>> execute(KasirModel model);

private:
    std::shared_ptr<SaldoKasirRepository> m_repository;
};
