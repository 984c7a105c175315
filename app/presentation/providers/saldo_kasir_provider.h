#pragma once

#include "domain/entities/kasir_model.h"
#include "domain/entities/saldo_kasir_model.h"
#include "domain/usecase/check_cashier.h"
#include "domain/usecase/create_cashier_cash.h"
#include "domain/usecase/create_saldo_kasir.h"
#include "domain/usecase/get_saldo_kasir_by_date.h"
#include "resources/change_notifier.h"
#include "resources/request_state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The cash drawer: the count in progress (one subtotal text per denomination and the total)
// and the drawer requests with their states and the last record the backend returned.
class SaldoKasirProvider : public ChangeNotifier {
    Q_OBJECT
public:
    SaldoKasirProvider(std::shared_ptr<CheckCashier> checkCashier,
                       std::shared_ptr<CreateCashierCash> createCashierCash,
                       std::shared_ptr<CreateSaldoKasir> createSaldoKasir,
                       std::shared_ptr<GetSaldoKasirByDate> getSaldoKasirByDate);

    QString total100rb = QStringLiteral("Rp. 0");
    QString total75rb = QStringLiteral("Rp. 0");
    QString total50rb = QStringLiteral("Rp. 0");
    QString total20rb = QStringLiteral("Rp. 0");
    QString total10rb = QStringLiteral("Rp. 0");
    QString total5rb = QStringLiteral("Rp. 0");
    QString total2rb = QStringLiteral("Rp. 0");
    QString total1rb = QStringLiteral("Rp. 0");
    QString total500 = QStringLiteral("Rp. 0");
    QString total200 = QStringLiteral("Rp. 0");
    QString total100 = QStringLiteral("Rp. 0");
    qint64 totalSaldo = 0;
    RequestState sendSaldoKasirState = RequestState::empty;
    RequestState checkCahierDailyState = RequestState::empty;
    RequestState sendCashKasirState = RequestState::empty;
    std::optional<SaldoKasirModel> saldoKasir;

    // Each takes the number of pieces counted for its denomination.
    void setTotal100rb(qint64 count);
    void setTotal75rb(qint64 count);
    void setTotal50rb(qint64 count);
    void setTotal20rb(qint64 count);
    void setTotal10rb(qint64 count);
    void setTotal5rb(qint64 count);
    void setTotal2rb(qint64 count);
    void setTotal1rb(qint64 count);
    void setTotal500(qint64 count);
    void setTotal200(qint64 count);
    void setTotal100(qint64 count);

    // The total is read back from the eleven subtotal texts, never from the counts.
    void calculateAll();
    // The digits of a text as an integer; 0 when there are none or too many for 64 bits.
    static qint64 extrackNumber(const QString& text);
    void reset();

    QCoro::Task<void> sendSaldoKasir(SaldoKasirModel record);
    QCoro::Task<void> getSaldoKasir();
    QCoro::Task<void> checkCahierDaily();
    QCoro::Task<void> sendCashKasir(KasirModel record);

    // "Rp. 225,000" for count x denomination; saturates instead of wrapping on overflow.
    static QString subtotalText(qint64 count, qint64 denomination);

private:
    void setRow(QString& field, qint64 count, qint64 denomination);

    std::shared_ptr<CheckCashier> m_checkCashier;
    std::shared_ptr<CreateCashierCash> m_createCashierCash;
    std::shared_ptr<CreateSaldoKasir> m_createSaldoKasir;
    std::shared_ptr<GetSaldoKasirByDate> m_getSaldoKasirByDate;
};
