/*
 * Declares the item data source interface and its implementation, which keeps the shared Client
 * and Token and builds a request client per call through http().
 */
#pragma once

#include "domain/entities/item_models.h"
#include "domain/entities/update_stock_item_request_model.h"
#include "services/http_client.h"
#include "services/token.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

// The catalogue and stock endpoints. Raises DioErrorException on a transport failure,
// PlainFailure on an unexpected success status, ParseError on a reply that does not read.
class ItemRemoteDataSource {
public:
    virtual ~ItemRemoteDataSource() = default;
    virtual QCoro::Task<QList<ItemModels>> getAllItems() = 0;
    // Sends the barcode as a query item; the reply must be exactly one item object.
    virtual QCoro::Task<ItemModels> getBarcode(QString barcode) = 0;
    virtual QCoro::Task<QString> updateStockItem(UpdateStockItemRequestModel request) = 0;
    virtual QCoro::Task<QString>
    batchUpdateStockItem(QList<UpdateStockItemRequestModel> requests) = 0;
};

class ItemRemoteDataSourceImpl : public ItemRemoteDataSource {
public:
    ItemRemoteDataSourceImpl(std::shared_ptr<Client> client, std::shared_ptr<Token> token);

    QCoro::Task<QList<ItemModels>> getAllItems() override;
    QCoro::Task<ItemModels> getBarcode(QString barcode) override;
    QCoro::Task<QString> updateStockItem(UpdateStockItemRequestModel request) override;
    QCoro::Task<QString> batchUpdateStockItem(QList<UpdateStockItemRequestModel> requests) override;

private:
    // Builds a client with the current token; each endpoint method calls it once.
    HttpClient http() const;

    std::shared_ptr<Client> m_client;
    std::shared_ptr<Token> m_token;
};
