/*
 * Talks to the item endpoints: fetches the whole catalogue, looks one item up by barcode, and
 * posts single or batched stock changes. Each method takes a fresh client from http(), awaits the
 * request, checks the status and then parses or discards the body.
 */
#include "data/datasources/item_remote_data_source.h"

#include "services/diagnostics.h"
#include "services/remote_call.h"

ItemRemoteDataSourceImpl::ItemRemoteDataSourceImpl(std::shared_ptr<Client> client,
                                                   std::shared_ptr<Token> token)
    : m_client(std::move(client)), m_token(std::move(token)) {}

// Reads the token on each call, so a token replaced after construction is used by the next
// request.
HttpClient ItemRemoteDataSourceImpl::http() const {
    return m_client->init(false, m_token->getToken());
}

QCoro::Task<QList<ItemModels>> ItemRemoteDataSourceImpl::getAllItems() {
    HttpClient client = http();
    const HttpReply reply = co_await remoteCall(client.get(QStringLiteral("item")));
    expectStatus(reply, 200, QStringLiteral("Error Get Item"));
    // The body must be one JSON array of item objects; an empty array gives an empty list.
    co_return listItemModelFromJson(reply.body);
}

QCoro::Task<ItemModels> ItemRemoteDataSourceImpl::getBarcode(QString barcode) {
    HttpClient client = http();
    QueryItems query;
    query.append({QStringLiteral("barcode"), barcode});
    const HttpReply reply =
        co_await remoteCall(client.get(QStringLiteral("item/by-barcode"), std::move(query)));
    expectStatus(reply, 200, QStringLiteral("Error Get Barcode Item Detail"));
    co_return ItemModels::fromJson(reply.body);
}

QCoro::Task<QString>
ItemRemoteDataSourceImpl::updateStockItem(UpdateStockItemRequestModel request) {
    HttpClient client = http();
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("item/update-stock"), request.toJson()));
    // Written before the status check, so the status also reaches the diagnostics when it is
    // rejected.
    Diagnostics::write(QString::number(reply.status));
    expectStatus(reply, 201, QStringLiteral("Error Update Stock Barang"));
    co_return QStringLiteral("Update Barang Berhasil");
}

QCoro::Task<QString>
ItemRemoteDataSourceImpl::batchUpdateStockItem(QList<UpdateStockItemRequestModel> requests) {
    // The list of stock changes as one JSON array; it holds barcodes and quantities only.
    QByteArray list = "[";
    // Joins each request's JSON with commas, so two requests give [a,b] and an empty list gives
    // []; each toJson() must yield one complete JSON value.
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (i)
            list += ',';
        list += requests[i].toJson();
    }
    list += ']';
    Diagnostics::write(QString::fromUtf8(list));

    HttpClient client = http();
    const QByteArray body = QByteArrayLiteral("{\"data\":") + list + '}';
    const HttpReply reply =
        co_await remoteCall(client.post(QStringLiteral("item/update-stock-batch"), body));
    expectStatus(reply, 201, QStringLiteral("Error Batch Update Barang"));
    co_return QStringLiteral("Batch Update Barang Berhasil");
}
