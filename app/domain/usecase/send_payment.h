#pragma once

#include "domain/repository/payment_repository.h"

#include <memory>

// Records how a posted sale was paid.
class SendPayment {
public:
    explicit SendPayment(std::shared_ptr<PaymentRepository> repository);
    QCoro::Task<Outcome<QString>> execute(PaymentRequestModel request);

private:
    std::shared_ptr<PaymentRepository> m_repository;
};
