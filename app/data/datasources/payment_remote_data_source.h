#pragma once

#include "domain/entities/payment_request_model.h"
#include "services/http_client.h"
#include "services/token.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// The payments endpoint. Raises DioErrorException on a transport failure, PlainFailure on
// an unexpected success status, ParseError on a reply without a text "message".
class PaymentRemoteDataSource {
public:
    virtual ~PaymentRemoteDataSource() = default;
    // Gives the reply's "message".
    virtual QCoro::Task<QString> sendPayment(PaymentRequestModel request) = 0;
};

class PaymentRemoteDataSourceImpl : public PaymentRemoteDataSource {
public:
    PaymentRemoteDataSourceImpl(std::shared_ptr<Client> client, std::shared_ptr<Token> token);

    QCoro::Task<QString> sendPayment(PaymentRequestModel request) override;

private:
    std::shared_ptr<Client> m_client;
    std::shared_ptr<Token> m_token;
};
