#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One stock change: `qty` units of `barcode` come back (isIncrement) or go into a cart.
struct UpdateStockItemRequestModel {
    qint64 qty = 0;
    QString barcode;
    bool isIncrement = false;
    bool isStored = false;

    // {"qty":..,"barcode":..,"isIncrement":..,"isStored":..} in that order.
    QByteArray toJson() const;
};
