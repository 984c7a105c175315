#pragma once

#include "services/ordered_json.h"

#include <QString>
#include <QtGlobal>

// One tender of a payment.
struct SubPaymentRequestModel {
    QString jenis;      // "Cash", "Credit Card" or "Debit Card"
    qint64 nominal = 0; // the part of the sale this tender settles (tendered less change)
    QString traceNo;
    QString nomorKartu; // card number, else the account number, else ""

    // {"jenis", "nominal", "nomor_kartu", "trace_no"}: the backend's order, not the members'.
    OrderedJson toJson() const;
};
