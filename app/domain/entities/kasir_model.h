#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One cash movement into ("ADD") or out of ("TAKE") the drawer. Only ever sent.
struct KasirModel {
    QString tanggal;
    QString jam;
    qint64 nominal = 0;
    QString type;

    QByteArray toJson() const;
};
