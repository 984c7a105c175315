#include "domain/entities/auth_model_response.h"

#include "services/exceptions.h"

#include <QJsonDocument>

namespace {
QString requiredText(const QJsonObject& json, QLatin1StringView key) {
    const QJsonValue value = json.value(key);
    if (!value.isString())
        throw ParseError(QStringLiteral("AuthModelResponse: \"") + key +
                         QStringLiteral("\" is missing or not a text"));
    return value.toString();
}
} // namespace

AuthModelResponse AuthModelResponse::fromJson(const QJsonObject& json) {
    AuthModelResponse response;
    response.accessToken = requiredText(json, QLatin1StringView("access_token"));
    response.level = requiredText(json, QLatin1StringView("level"));
    response.refreshToken = requiredText(json, QLatin1StringView("refresh_token"));
    response.userId = requiredText(json, QLatin1StringView("user_id"));
    return response;
}

AuthModelResponse AuthModelResponse::fromJsonBytes(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject())
        throw ParseError(QStringLiteral("AuthModelResponse: the reply is not a JSON object"));
    return fromJson(doc.object());
}
