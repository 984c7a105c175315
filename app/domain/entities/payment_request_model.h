#pragma once

#include "domain/entities/sub_payment_request_model.h"
#include "services/ordered_json.h"

#include <QList>
#include <QString>

// One payment of one posted sale.
struct PaymentRequestModel {
    QString noTransaksi;
    QString deskripsi; // the cashier's note on an overpayment, or ""
    QList<SubPaymentRequestModel> payments;

    // {"no_transaksi", "deskripsi", "payments"} in that order.
    OrderedJson toJson() const;
};
