#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The backend's answer to a posted sale. All three members are required.
struct PenjualanResponseModel {
    QString message; // the sale number
    qint64 potongan = 0;
    QStringList promoHampirHabis;

    // Raises ParseError on a missing, null or mistyped member.
    static PenjualanResponseModel fromJson(const QJsonObject& json);
};
