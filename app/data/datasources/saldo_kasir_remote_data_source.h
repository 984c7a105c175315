/*
 * Declares the drawer data source interface and an implementation that keeps the shared Client and
 * Token.
 */
#pragma once

#include "domain/entities/kasir_model.h"
#include "domain/entities/saldo_kasir_model.h"
#include "services/http_client.h"
#include "services/token.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// The drawer endpoints. Raises DioErrorException on a transport failure, PlainFailure on an
// unexpected success status, ParseError on a reply that does not read.
class SaldoKasirRemoteDataSource {
public:
    virtual ~SaldoKasirRemoteDataSource() = default;
    // Posts the balance and gives back the model read from the reply.
    virtual QCoro::Task<SaldoKasirModel> postSaldoKasir(SaldoKasirModel model) = 0;
    virtual QCoro::Task<SaldoKasirModel> getSaldoKasir() = 0;
    // Succeeds on a 200 from the cashiers endpoint without reading its body.
    virtual QCoro::Task<QString> checkSaldoAwalHarian() = 0;
    // Posts a cashier entry and gives a fixed success text.
    virtual QCoro::Task<QString> postKasir(KasirModel model) = 0;
};

class SaldoKasirRemoteDataSourceImpl : public SaldoKasirRemoteDataSource {
public:
    SaldoKasirRemoteDataSourceImpl(std::shared_ptr<Client> client, std::shared_ptr<Token> token);

    QCoro::Task<SaldoKasirModel> postSaldoKasir(SaldoKasirModel model) override;
    QCoro::Task<SaldoKasirModel> getSaldoKasir() override;
    QCoro::Task<QString> checkSaldoAwalHarian() override;
    QCoro::Task<QString> postKasir(KasirModel model) override;

private:
    // A client carrying the token read at call time.
    HttpClient http() const;

    std::shared_ptr<Client> m_client;
    std::shared_ptr<Token> m_token;
};
