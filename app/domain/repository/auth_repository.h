/*
 * Abstract authentication operations. Each method returns a QCoro task that resolves to an
 * Outcome, so callers co_await it and implementations supply sign-in, sign-out and the rollback of
 * incomplete sales.
 */
#pragma once

#include "domain/entities/auth_model_request.h"
#include "domain/entities/auth_model_response.h"
#include "domain/entities/logout_model_request.h"
#include "resources/outcome.h"

#include <QCoroTask>
#include <QString>

class AuthRepository {
public:
    virtual ~AuthRepository() = default;
    virtual QCoro::Task<Outcome<AuthModelResponse>> login(AuthModelRequest request) = 0;
    virtual QCoro::Task<Outcome<QString>> logout(LogoutModelRequest request) = 0;
    virtual QCoro::Task<Outcome<QString>> rollbackIncompleteSales() = 0;
};
