/*
 * Builds the sign-out request body with its two keys in a fixed order.
 */
#include "domain/entities/logout_model_request.h"

#include "services/ordered_json.h"

QByteArray LogoutModelRequest::toJson() const {
    return OrderedJson().add(u"user_id", userId).add(u"refresh_token", refreshToken).toJson();
}
