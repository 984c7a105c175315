/*
 * Reads the sign-in reply from a JSON object, or from raw bytes via JsonRead::objectBody, taking
 * all four fields as required texts.
 */
#include "domain/entities/auth_model_response.h"

#include "services/json_read.h"

namespace {
constexpr QStringView kRecord = u"AuthModelResponse";
} // namespace

AuthModelResponse AuthModelResponse::fromJson(const QJsonObject& json) {
    AuthModelResponse response;
    // Fields are read in this order, so when several are missing the error names access_token
    // first.
    response.accessToken = JsonRead::requiredString(json, u"access_token", kRecord);
    response.level = JsonRead::requiredString(json, u"level", kRecord);
    response.refreshToken = JsonRead::requiredString(json, u"refresh_token", kRecord);
    response.userId = JsonRead::requiredString(json, u"user_id", kRecord);
    return response;
}

AuthModelResponse AuthModelResponse::fromJsonBytes(const QByteArray& body) {
    return fromJson(JsonRead::objectBody(body, kRecord));
}
