/*
 * Wraps five backend use cases so each call moves one RequestState from loading to error or
 * loaded; sendPenjualan keeps the reply fields as well, while the other four share record because
 * their reply text is dropped.
 */
#include "presentation/providers/penjualan_provider.h"

PenjualanProvider::PenjualanProvider(std::shared_ptr<PostPenjualan> postPenjualan,
                                     std::shared_ptr<SendPayment> sendPayment,
                                     std::shared_ptr<DeletePenjualan> deletePenjualan,
                                     std::shared_ptr<BatchUpdateStockItem> batchUpdateStockItem,
                                     std::shared_ptr<UpdateStockItem> updateStockItem,
                                     QObject* parent)
    : ChangeNotifier(parent), postPenjualan(std::move(postPenjualan)),
      sendPayment(std::move(sendPayment)), deletePenjualan(std::move(deletePenjualan)),
      updateStockItem(std::move(updateStockItem)),
      batchUpdateStockItem(std::move(batchUpdateStockItem)) {}

void PenjualanProvider::record(RequestState& state, const Outcome<QString>& outcome) {
    outcome.fold([&state](const QString&) { state = RequestState::error; },
                 [&state](const QString&) { state = RequestState::loaded; });
    notifyListeners();
}

QCoro::Task<void> PenjualanProvider::sendPenjualan(PenjualanRequestModel request) {
    penjualanState = RequestState::loading;
    const auto outcome = co_await postPenjualan->execute(std::move(request));
    // On failure penjualanResponse, message and potongan keep the values of the last good post.
    outcome.fold([this](const QString&) { penjualanState = RequestState::error; },
                 [this](const PenjualanResponseModel& response) {
                     penjualanState = RequestState::loaded;
                     penjualanResponse = response;
                     message = response.message;
                     potongan = response.potongan;
                 });
    // Notified once for either outcome, after the fields are set, so a listener never sees loaded
    // next to the old reply.
    notifyListeners();
}

QCoro::Task<void> PenjualanProvider::doPayment(PaymentRequestModel request) {
    paymentState = RequestState::loading;
    const auto outcome = co_await sendPayment->execute(std::move(request));
    // paymentState is passed by reference, so record sets this field itself.
    record(paymentState, outcome);
}

QCoro::Task<void> PenjualanProvider::deletePenjualanVoid(QString noTransaksi) {
    deleteState = RequestState::loading;
    // The sale is voided by its number alone.
    const auto outcome = co_await deletePenjualan->execute(std::move(noTransaksi));
    record(deleteState, outcome);
}

QCoro::Task<void> PenjualanProvider::updateStockItemVoid(UpdateStockItemRequestModel request) {
    updateStockState = RequestState::loading;
    const auto outcome = co_await updateStockItem->execute(std::move(request));
    record(updateStockState, outcome);
}

QCoro::Task<void>
PenjualanProvider::batchUpdateStockItemVoid(QList<UpdateStockItemRequestModel> requests) {
    // The batch reports one outcome for all its requests, held in a state apart from single
    // updates.
    batchUpdateStockState = RequestState::loading;
    const auto outcome = co_await batchUpdateStockItem->execute(std::move(requests));
    record(batchUpdateStockState, outcome);
}
