/*
 * Declares the repository that turns the sign-in data source's tasks into Outcome results.
 */
#pragma once

#include "data/datasources/auth_remote_data_source.h"
#include "domain/repository/auth_repository.h"

#include <memory>

class AuthRepositoryImpl : public AuthRepository {
public:
    explicit AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> dataSource);

    QCoro::Task<Outcome<AuthModelResponse>> login(AuthModelRequest request) override;
    QCoro::Task<Outcome<QString>> logout(LogoutModelRequest request) override;
    QCoro::Task<Outcome<QString>> rollbackIncompleteSales() override;

private:
    /* Every method calls through it without a check, so it must not be null. */
    std::shared_ptr<AuthRemoteDataSource> m_dataSource;
};
