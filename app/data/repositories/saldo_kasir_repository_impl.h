/*
 * Declares the drawer repository over a shared SaldoKasirRemoteDataSource, exposing its four calls
 * as Outcome results.
 */
#pragma once

#include "data/datasources/saldo_kasir_remote_data_source.h"
#include "domain/repository/saldo_kasir_repository.h"

#include <memory>

class SaldoKasirRepositoryImpl : public SaldoKasirRepository {
public:
    explicit SaldoKasirRepositoryImpl(std::shared_ptr<SaldoKasirRemoteDataSource> dataSource);

    QCoro::Task<Outcome<SaldoKasirModel>> postSaldoKasir(SaldoKasirModel model) override;
    QCoro::Task<Outcome<SaldoKasirModel>> getSaldoKasirByDate() override;
    QCoro::Task<Outcome<QString>> checkSaldoAwalHarian() override;
    QCoro::Task<Outcome<QString>> postKasir(KasirModel model) override;

private:
    /* Dereferenced by each method without a check, so it must be non-null. */
    std::shared_ptr<SaldoKasirRemoteDataSource> m_dataSource;
};
