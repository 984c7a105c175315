/*
 * Declares the sales repository that exposes the sales data source's post, delete and promotion
 * list as Outcome results.
 */
#pragma once

#include "data/datasources/penjualan_data_source.h"
#include "domain/repository/penjualan_repository.h"

#include <memory>

class PenjualanRepositoryImpl : public PenjualanRepository {
public:
    explicit PenjualanRepositoryImpl(std::shared_ptr<PenjualanDataSource> dataSource);

    QCoro::Task<Outcome<PenjualanResponseModel>>
    postPenjualan(PenjualanRequestModel request) override;
    QCoro::Task<Outcome<QString>> deletePenjualan(QString noTransaksi) override;
    QCoro::Task<Outcome<QList<PromoModel>>> getPromo() override;

private:
    /* Every method calls through this pointer unchecked, so it must be non-null. */
    std::shared_ptr<PenjualanDataSource> m_dataSource;
};
