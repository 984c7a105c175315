#pragma once

#include "domain/entities/penjualan_request_model.h"
#include "domain/entities/penjualan_response_model.h"
#include "domain/entities/promo_model.h"
#include "resources/outcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// Sales and promotions; a transport failure comes back as a failure Outcome after the
// cashier has been told.
class PenjualanRepository {
public:
    virtual ~PenjualanRepository() = default;
    virtual QCoro::Task<Outcome<PenjualanResponseModel>>
    postPenjualan(PenjualanRequestModel request) = 0;
    virtual QCoro::Task<Outcome<QString>> deletePenjualan(QString noTransaksi) = 0;
    virtual QCoro::Task<Outcome<QList<PromoModel>>> getPromo() = 0;
};
