/*
 * Use case with no input that forwards to the drawer repository's getSaldoKasirByDate and returns
 * its outcome as is.
 */
#pragma once

#include "domain/repository/saldo_kasir_repository.h"

#include <memory>

// Fetches the day's opening balance again.
class GetSaldoKasirByDate {
public:
    explicit GetSaldoKasirByDate(std::shared_ptr<SaldoKasirRepository> repository);
    QCoro::Task<Outcome<SaldoKasirModel>> execute();

private:
    std::shared_ptr<SaldoKasirRepository> m_repository;
};
