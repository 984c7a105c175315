/*
 * Builds one payment's JSON: each tender becomes its own ordered object, and they are nested under
 * "payments" in list order.
 */
#include "domain/entities/payment_request_model.h"

OrderedJson PaymentRequestModel::toJson() const {
    QList<OrderedJson> tenders;
    // An empty tender list still gives "payments": [].
    tenders.reserve(payments.size());
    for (const auto& tender : payments)
        tenders.append(tender.toJson());
    OrderedJson json;
    json.add(u"no_transaksi", noTransaksi).add(u"deskripsi", deskripsi).add(u"payments", tenders);
    return json;
}
