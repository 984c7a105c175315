/*
 * Posts a payment to the payments endpoint with the current token and hands back the reply's
 * message text.
 */
#include "data/datasources/payment_remote_data_source.h"

#include "services/json_read.h"
#include "services/remote_call.h"

PaymentRemoteDataSourceImpl::PaymentRemoteDataSourceImpl(std::shared_ptr<Client> client,
                                                         std::shared_ptr<Token> token)
    : m_client(std::move(client)), m_token(std::move(token)) {}

QCoro::Task<QString> PaymentRemoteDataSourceImpl::sendPayment(PaymentRequestModel request) {
    HttpClient client = m_client->init(false, m_token->getToken());
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("payments"), request.toJson().toJson()));
    // A reply other than 201 is raised before the body is read, so a failed payment never reaches
    // the message parse.
    expectStatus(reply, 201, QStringLiteral("Error Post Pembayaran"));
    co_return JsonRead::requiredString(JsonRead::objectBody(reply.body, u"PaymentReply"),
                                       u"message", u"PaymentReply");
}
