/*
 * Forwards a payment request to the payment repository and returns its outcome unchanged.
 */
#include "domain/usecase/send_payment.h"

SendPayment::SendPayment(std::shared_ptr<PaymentRepository> repository)
    : m_repository(std::move(repository)) {}

QCoro::Task<Outcome<QString>> SendPayment::execute(PaymentRequestModel request) {
    co_return co_await m_repository->sendPayment(std::move(request));
}
