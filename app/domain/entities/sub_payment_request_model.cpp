/*
 * Builds one tender's JSON, with its four keys in the backend's fixed order.
 */
#include "domain/entities/sub_payment_request_model.h"

OrderedJson SubPaymentRequestModel::toJson() const {
    OrderedJson json;
    json.add(u"jenis", jenis)
        .add(u"nominal", nominal)
        .add(u"nomor_kartu", nomorKartu)
        .add(u"trace_no", traceNo);
    return json;
}
