#pragma once

#include "domain/entities/item_models.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One parked sale. `time` is the text shown to the cashier (9:7:5); two sales parked in the
// same second share it, so `id` is what tells parked sales apart.
struct HistoryTransactionModel {
    qint64 id = 0;
    QString time;
    QList<ItemModels> data;
};
