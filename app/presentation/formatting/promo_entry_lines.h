#pragma once

#include "domain/entities/promo_model.h"

#include <QJsonValue>
#include <QString>

// The four texts of one entry of the promotions dialog, built here so that the dialog only
// lays them out.
struct PromoEntryLines {
    QString title;  // deskripsi, or "-"
    QString acuan;  // "Daftar Acuan : Sabun (2), Sikat (1)"
    QString hadiah; // "Daftar Hadiah : Sikat / Potongan : 15000"
    QString kuota;  // "Kuota : 10 / Kuota Minimum : null / Kuota Terpakai : 3"

    static PromoEntryLines of(const PromoModel& promo);

    // A JSON value as the dialog writes it: integers in plain decimal, reals in their
    // shortest form with a fraction ("2.5"), texts unchanged.
    static QString plainText(const QJsonValue& value);
};
