#pragma once

#include "domain/repository/saldo_kasir_repository.h"

#include <memory>

// Stores an opening or closing drawer count.
class CreateSaldoKasir {
public:
    explicit CreateSaldoKasir(std::shared_ptr<SaldoKasirRepository> repository);
    QCoro::Task<Outcome<SaldoKasirModel>> execute(SaldoKasirModel model);

private:
    std::shared_ptr<SaldoKasirRepository> m_repository;
};
