#pragma once

#include <QByteArray>
#include <QString>

// The sign-out request: the stored user ID and refresh token ("-" when none is stored).
struct LogoutModelRequest {
    QString userId;
    QString refreshToken;

    // {"user_id":...,"refresh_token":...} in that order.
    QByteArray toJson() const;
};
