/*
 * Declares the payment repository over a shared PaymentRemoteDataSource.
 */
#pragma once

#include "data/datasources/payment_remote_data_source.h"
#include "domain/repository/payment_repository.h"

#include <memory>

class PaymentRepositoryImpl : public PaymentRepository {
public:
    explicit PaymentRepositoryImpl(std::shared_ptr<PaymentRemoteDataSource> dataSource);

    QCoro::Task<Outcome<QString>> sendPayment(PaymentRequestModel request) override;

private:
    /* Dereferenced by sendPayment with no null check, so it must be non-null from construction on. */
    std::shared_ptr<PaymentRemoteDataSource> m_dataSource;
};
