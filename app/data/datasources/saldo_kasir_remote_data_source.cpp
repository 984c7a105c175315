/*
 * Handles the cashier drawer endpoints: posts a balance to cashier_balances, reads or checks the
 * cashiers record, and posts a cashier entry. Each method takes a client with the current token
 * from http(), checks the status, and either parses the body as a SaldoKasirModel or returns a
 * fixed text.
 */
#include "data/datasources/saldo_kasir_remote_data_source.h"

#include "services/remote_call.h"

SaldoKasirRemoteDataSourceImpl::SaldoKasirRemoteDataSourceImpl(std::shared_ptr<Client> client,
                                                               std::shared_ptr<Token> token)
    : m_client(std::move(client)), m_token(std::move(token)) {}

HttpClient SaldoKasirRemoteDataSourceImpl::http() const {
    return m_client->init(false, m_token->getToken());
}

QCoro::Task<SaldoKasirModel> SaldoKasirRemoteDataSourceImpl::postSaldoKasir(SaldoKasirModel model) {
    HttpClient client = http();
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("cashier_balances"), model.toJson()));
    expectStatus(reply, 201, QStringLiteral("Error Tambah Saldo Kasir"));
    // The caller gets the model read from the reply, not the one it sent.
    co_return SaldoKasirModel::fromJsonBytes(reply.body);
}

QCoro::Task<SaldoKasirModel> SaldoKasirRemoteDataSourceImpl::getSaldoKasir() {
    HttpClient client = http();
    const HttpReply reply = co_await remoteCall(client.get(QStringLiteral("cashiers")));
    expectStatus(reply, 200, QStringLiteral("Error Get Saldo Kasir"));
    co_return SaldoKasirModel::fromJsonBytes(reply.body);
}

QCoro::Task<QString> SaldoKasirRemoteDataSourceImpl::checkSaldoAwalHarian() {
    HttpClient client = http();
    // Same request as getSaldoKasir, but the body is never read: any 200 reply counts as success,
    // whatever it holds.
    const HttpReply reply = co_await remoteCall(client.get(QStringLiteral("cashiers")));
    expectStatus(reply, 200, QStringLiteral("Error Get Cash Kasir"));
    co_return QStringLiteral("Get Cash Kasir Berhasil");
}

QCoro::Task<QString> SaldoKasirRemoteDataSourceImpl::postKasir(KasirModel model) {
    HttpClient client = http();
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("cashiers"), model.toJson()));
    expectStatus(reply, 201, QStringLiteral("Error Tambah Cash Kasir"));
    co_return QStringLiteral("Tambah Cash Kasir Berhasil");
}
