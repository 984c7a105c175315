/*
 * Forwards each sign-in call to the data source and wraps the resulting task with repositoryCall
 * and a fallback message, giving the caller an Outcome per operation.
 */
#include "data/repositories/auth_repository_impl.h"

#include "services/remote_call.h"

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QCoro::Task<Outcome<AuthModelResponse>> AuthRepositoryImpl::login(AuthModelRequest request) {
    // Login still stores the token values inside the data source; this layer only wraps the
    // result.
    co_return co_await repositoryCall(m_dataSource->login(std::move(request)),
                                      QStringLiteral("Error Login"));
}

QCoro::Task<Outcome<QString>> AuthRepositoryImpl::logout(LogoutModelRequest request) {
    co_return co_await repositoryCall(m_dataSource->logout(std::move(request)),
                                      QStringLiteral("Error Logout"));
}

QCoro::Task<Outcome<QString>> AuthRepositoryImpl::rollbackIncompleteSales() {
    co_return co_await repositoryCall(m_dataSource->rollbackIncompleteSales(),
                                      QStringLiteral("Error Rollback Penjualan Tidak Selesai"));
}
