#pragma once

#include "domain/entities/auth_model_request.h"
#include "domain/entities/auth_model_response.h"
#include "domain/entities/logout_model_request.h"
#include "services/http_client.h"
#include "services/token.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// The sign-in endpoints. Raises DioErrorException on a transport failure, PlainFailure on an
// unexpected success status, ParseError on a reply that does not read.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;
    // Also stores the token, refresh token, level and user ID of the reply.
    virtual QCoro::Task<AuthModelResponse> login(AuthModelRequest request) = 0;
    virtual QCoro::Task<QString> logout(LogoutModelRequest request) = 0;
    // The backend's "message" text.
    virtual QCoro::Task<QString> rollbackIncompleteSales() = 0;
};

class AuthRemoteDataSourceImpl : public AuthRemoteDataSource {
public:
    AuthRemoteDataSourceImpl(std::shared_ptr<Client> client, std::shared_ptr<Token> token);

    QCoro::Task<AuthModelResponse> login(AuthModelRequest request) override;
    QCoro::Task<QString> logout(LogoutModelRequest request) override;
    QCoro::Task<QString> rollbackIncompleteSales() override;

private:
    std::shared_ptr<Client> m_client;
    std::shared_ptr<Token> m_token;
};
