/*
 * Sends the sign-in, sign-out and rollback requests over a client obtained from the shared Client,
 * and turns each reply into a result. Every method follows the same order: build the client, await
 * the request through remoteCall, check the status with expectStatus, and only then, where needed,
 * read the body. Login and logout build their client with init(true) and no token, while the
 * rollback passes the token currently held by m_token.
 */
#include "data/datasources/auth_remote_data_source.h"

#include "services/json_read.h"
#include "services/local_store.h"
#include "services/remote_call.h"
#include "services/settings_keys.h"

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<Client> client,
                                                   std::shared_ptr<Token> token)
    : m_client(std::move(client)), m_token(std::move(token)) {}

QCoro::Task<AuthModelResponse> AuthRemoteDataSourceImpl::login(AuthModelRequest request) {
    HttpClient client = m_client->init(true);
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("auth/login"), request.toJson()));
    expectStatus(reply, 201, QStringLiteral("Login Gagal"));
    AuthModelResponse response = AuthModelResponse::fromJsonBytes(reply.body);

    // Storing happens only after the status check and a full parse, so a rejected or unreadable
    // reply leaves the stored values untouched.
    auto& store = LocalStore::open();
    store.setString(SettingsKeys::token, response.accessToken);
    store.setString(SettingsKeys::refreshToken, response.refreshToken);
    store.setString(SettingsKeys::level, response.level);
    store.setString(SettingsKeys::userId, response.userId);
    co_return response;
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::logout(LogoutModelRequest request) {
    HttpClient client = m_client->init(true);
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("auth/logout"), request.toJson()));
    expectStatus(reply, 201, QStringLiteral("Logout Gagal"));
    co_return QStringLiteral("Logout Berhasil");
}

QCoro::Task<QString> AuthRemoteDataSourceImpl::rollbackIncompleteSales() {
    HttpClient client = m_client->init(false, m_token->getToken());
    const HttpReply reply =
        co_await remoteCall(client.get(QStringLiteral("sales/rollback-incompleted-sale")));
    expectStatus(reply, 200, QStringLiteral("Rollback Data Penjualan Tidak Selesai Gagal"));
    co_return JsonRead::requiredString(JsonRead::objectBody(reply.body, u"RollbackReply"),
                                       u"message", u"RollbackReply");
}
