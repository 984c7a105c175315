#pragma once

#include "domain/entities/penjualan_request_model.h"
#include "domain/entities/penjualan_response_model.h"
#include "domain/entities/promo_model.h"
#include "services/http_client.h"
#include "services/token.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

// The sales endpoints and the promotion list. Raises DioErrorException on a transport
// failure, PlainFailure on an unexpected success status, ParseError on a reply that does
// not read.
class PenjualanDataSource {
public:
    virtual ~PenjualanDataSource() = default;
    virtual QCoro::Task<PenjualanResponseModel> postPenjualan(PenjualanRequestModel request) = 0;
    // Gives "Berhasil Delete Penjualan".
    virtual QCoro::Task<QString> deletePenjualan(QString noTransaksi) = 0;
    virtual QCoro::Task<QList<PromoModel>> getPromo() = 0;
};

class PenjualanDataSourceImpl : public PenjualanDataSource {
public:
    PenjualanDataSourceImpl(std::shared_ptr<Client> client, std::shared_ptr<Token> token);

    QCoro::Task<PenjualanResponseModel> postPenjualan(PenjualanRequestModel request) override;
    QCoro::Task<QString> deletePenjualan(QString noTransaksi) override;
    QCoro::Task<QList<PromoModel>> getPromo() override;

private:
    HttpClient http() const;

    std::shared_ptr<Client> m_client;
    std::shared_ptr<Token> m_token;
};
