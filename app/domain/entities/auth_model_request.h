#pragma once

#include <QByteArray>
#include <QString>

// The sign-in request: user ID and password exactly as typed.
struct AuthModelRequest {
    QString userId;
    QString password;

    // {"user_id":...,"password":...} in that order.
    QByteArray toJson() const;
};
