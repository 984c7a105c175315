/*
 * Wraps the payment data source call into an Outcome with a payment-failure message.
 */
#include "data/repositories/payment_repository_impl.h"

#include "services/remote_call.h"

PaymentRepositoryImpl::PaymentRepositoryImpl(std::shared_ptr<PaymentRemoteDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QCoro::Task<Outcome<QString>> PaymentRepositoryImpl::sendPayment(PaymentRequestModel request) {
    // Not a coroutine: it returns the task built by repositoryCall directly.
    return repositoryCall(m_dataSource->sendPayment(std::move(request)),
                          QStringLiteral("Transaksi Pembayaran Gagal"));
}
