#pragma once

#include "services/ordered_json.h"

#include <QString>
#include <QtGlobal>

// One sold line of a posted sale.
struct PenjualanRequestDetailBarangModel {
    QString barcode;
    qint64 qty = 0;
    qint64 total = 0; // qty x the item's discounted unit price

    // {"barcode", "qty", "total"} in that order.
    OrderedJson toJson() const;
};
