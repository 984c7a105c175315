/*
 * Posts and deletes sales and fetches the promotion list, each through a client built by http()
 * with the current token. Every method checks the expected status, 201 for the post and 200 for
 * delete and list, before it reads the body.
 */
#include "data/datasources/penjualan_data_source.h"

#include "services/json_read.h"
#include "services/remote_call.h"

PenjualanDataSourceImpl::PenjualanDataSourceImpl(std::shared_ptr<Client> client,
                                                 std::shared_ptr<Token> token)
    : m_client(std::move(client)), m_token(std::move(token)) {}

HttpClient PenjualanDataSourceImpl::http() const {
    return m_client->init(false, m_token->getToken());
}

QCoro::Task<PenjualanResponseModel>
PenjualanDataSourceImpl::postPenjualan(PenjualanRequestModel request) {
    HttpClient client = http();
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("sales"), request.toJson().toJson()));
    expectStatus(reply, 201, QStringLiteral("Error Post Penjualan"));
    // The body must be one JSON object, which PenjualanResponseModel::fromJson then reads.
    co_return PenjualanResponseModel::fromJson(
        JsonRead::objectBody(reply.body, u"PenjualanResponseModel"));
}

QCoro::Task<QString> PenjualanDataSourceImpl::deletePenjualan(QString noTransaksi) {
    HttpClient client = http();
    // The client percent-encodes the value, so a sale number such as "TRX/1" travels intact.
    QueryItems query;
    query.append({QString::fromLatin1("no_transaksi"), noTransaksi});
    const HttpReply reply = co_await remoteCall(client.del(QString::fromLatin1("sales"), query));
    expectStatus(reply, 200, QStringLiteral("Error Delete Penjualan"));
    // The reply body is never read; only the 200 status matters.
    co_return QStringLiteral("Berhasil Delete Penjualan");
}

QCoro::Task<QList<PromoModel>> PenjualanDataSourceImpl::getPromo() {
    HttpClient client = http();
    const HttpReply reply = co_await remoteCall(client.get(QStringLiteral("promos")));
    expectStatus(reply, 200, QStringLiteral("Error Get Promo"));
    // The body must be a top-level JSON array, which promoModelFromJson turns into the list.
    co_return promoModelFromJson(JsonRead::arrayBody(reply.body, u"PromoModel"));
}
