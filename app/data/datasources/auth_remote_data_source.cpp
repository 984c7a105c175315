#include "data/datasources/auth_remote_data_source.h"

#include "services/exceptions.h"
#include "services/local_store.h"
#include "services/remote_call.h"
#include "services/settings_keys.h"

#include <QJsonDocument>
#include <QJsonObject>

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<Client> client,
                                                   std::shared_ptr<Token> token)
    : m_client(std::move(client)), m_token(std::move(token)) {}

QCoro::Task<AuthModelResponse> AuthRemoteDataSourceImpl::login(AuthModelRequest request) {
    HttpClient client = m_client->init(true);
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("auth/login"), request.toJson()));
    expectStatus(reply, 201, QStringLiteral("Login Gagal"));
    AuthModelResponse response = AuthModelResponse::fromJsonBytes(reply.body);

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
    const QJsonDocument doc = reply.json();
    const QJsonValue message =
        doc.isObject() ? doc.object().value(QLatin1StringView("message")) : QJsonValue();
    if (!message.isString())
        throw ParseError(QStringLiteral("rollback reply without a \"message\" text"));
    co_return message.toString();
}
