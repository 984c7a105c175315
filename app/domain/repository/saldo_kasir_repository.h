#pragma once

#include "domain/entities/kasir_model.h"
#include "domain/entities/saldo_kasir_model.h"
#include "resources/outcome.h"

#include <QCoroTask>
#include <QString>

// The drawer operations as outcomes: a transport failure is told to the cashier once and
// comes back as a failure text.
class SaldoKasirRepository {
public:
    virtual ~SaldoKasirRepository() = default;
    virtual QCoro::Task<Outcome<SaldoKasirModel>> postSaldoKasir(SaldoKasirModel model) = 0;
    virtual QCoro::Task<Outcome<SaldoKasirModel>> getSaldoKasirByDate() = 0;
    virtual QCoro::Task<Outcome<QString>> checkSaldoAwalHarian() = 0;
    virtual QCoro::Task<Outcome<QString>> postKasir(KasirModel model) = 0;
};
