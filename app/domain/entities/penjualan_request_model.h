#pragma once

#include "domain/entities/penjualan_request_detail_barang_model.h"
#include "services/ordered_json.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The sale as posted. It carries what the caller gives it; the caller fills sub_total and
// total_transaksi with the same sum and tax with 0.
struct PenjualanRequestModel {
    QString tanggal; // yyyy-MM-dd
    qint64 subTotal = 0;
    qint64 tax = 0;
    qint64 totalTransaksi = 0;
    qint64 potongan = 0;
    QList<PenjualanRequestDetailBarangModel> detailBarang;

    // The six keys in declaration order; the backend reads the body in that order.
    OrderedJson toJson() const;
};
