#pragma once

#include "domain/entities/payment_request_model.h"
#include "domain/entities/penjualan_request_model.h"
#include "domain/entities/penjualan_response_model.h"
#include "domain/entities/update_stock_item_request_model.h"
#include "domain/usecase/batch_update_stock_item.h"
#include "domain/usecase/delete_penjualan.h"
#include "domain/usecase/post_penjualan.h"
#include "domain/usecase/send_payment.h"
#include "domain/usecase/update_stock_item.h"
#include "resources/change_notifier.h"
#include "resources/request_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// The sale in progress: posting it, paying or voiding it, and the stock moves the sale
// screens report while it is rung up. What the last successful post answered (sale number,
// discount, nearly exhausted promotions) stays readable until the next successful post.
class PenjualanProvider : public ChangeNotifier {
    Q_OBJECT
public:
    // The registry hands the use cases in this order (batch before single).
    PenjualanProvider(std::shared_ptr<PostPenjualan> postPenjualan,
                      std::shared_ptr<SendPayment> sendPayment,
                      std::shared_ptr<DeletePenjualan> deletePenjualan,
                      std::shared_ptr<BatchUpdateStockItem> batchUpdateStockItem,
                      std::shared_ptr<UpdateStockItem> updateStockItem, QObject* parent = nullptr);

    const std::shared_ptr<PostPenjualan> postPenjualan;
    const std::shared_ptr<SendPayment> sendPayment;
    const std::shared_ptr<DeletePenjualan> deletePenjualan;
    const std::shared_ptr<UpdateStockItem> updateStockItem;
    const std::shared_ptr<BatchUpdateStockItem> batchUpdateStockItem;

    RequestState penjualanState = RequestState::empty;
    RequestState paymentState = RequestState::empty;
    RequestState deleteState = RequestState::empty;
    RequestState updateStockState = RequestState::empty;
    RequestState batchUpdateStockState = RequestState::empty;

    std::optional<PenjualanResponseModel> penjualanResponse; // reply to the last good post
    QString message;     // the sale number of the last good post
    qint64 potongan = 0; // the discount the last good post was granted

    // Each marks its state loading without notifying, then stores the outcome and notifies
    // once. An unexpected success status or an unreadable reply travels on as an exception
    // and leaves the state loading, with nothing notified.
    QCoro::Task<void> sendPenjualan(PenjualanRequestModel request);
    QCoro::Task<void> doPayment(PaymentRequestModel request);
    QCoro::Task<void> deletePenjualanVoid(QString noTransaksi);
    QCoro::Task<void> updateStockItemVoid(UpdateStockItemRequestModel request);
    QCoro::Task<void> batchUpdateStockItemVoid(QList<UpdateStockItemRequestModel> requests);

private:
    // The common ending of the four operations whose reply text is not kept.
    void record(RequestState& state, const Outcome<QString>& outcome);
};
