#pragma once

#include "domain/entities/payment_request_model.h"
#include "resources/outcome.h"

#include <QCoroTask>
#include <QString>

// Payments; a transport failure comes back as a failure Outcome after the cashier has been
// told.
class PaymentRepository {
public:
    virtual ~PaymentRepository() = default;
    virtual QCoro::Task<Outcome<QString>> sendPayment(PaymentRequestModel request) = 0;
};
