#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The sign-in reply; all four texts are required.
struct AuthModelResponse {
    QString accessToken;
    QString level;
    QString refreshToken;
    QString userId;

    // Raises ParseError when a key is missing or does not hold a text.
    static AuthModelResponse fromJson(const QJsonObject& json);
    // The same from the raw reply body, which must be one JSON object.
    static AuthModelResponse fromJsonBytes(const QByteArray& body);
};
