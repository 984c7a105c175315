/*
 * Sale-posting use case over a shared sales repository; the request is moved through and the
 * response outcome returned untouched.
 */
#pragma once

#include "domain/repository/penjualan_repository.h"

#include <memory>

// Posts the cart as a sale.
class PostPenjualan {
public:
    explicit PostPenjualan(std::shared_ptr<PenjualanRepository> repository);
    QCoro::Task<Outcome<PenjualanResponseModel>> execute(PenjualanRequestModel request);

private:
    std::shared_ptr<PenjualanRepository> m_repository;
};
