/*
 * Promotion use case sharing the sales repository; execute forwards to getPromo and adds no
 * filtering or caching.
 */
#pragma once

#include "domain/repository/penjualan_repository.h"

#include <memory>

// Fetches the current promotions.
class GetPromoUseCase {
public:
    explicit GetPromoUseCase(std::shared_ptr<PenjualanRepository> repository);
    QCoro::Task<Outcome<QList<PromoModel>>> execute();

private:
    std::shared_ptr<PenjualanRepository> m_repository;
};
