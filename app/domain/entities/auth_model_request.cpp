/*
 * Serialises the sign-in request through OrderedJson, keeping both fields as given.
 */
#include "domain/entities/auth_model_request.h"

#include "services/ordered_json.h"

QByteArray AuthModelRequest::toJson() const {
    return OrderedJson().add(u"user_id", userId).add(u"password", password).toJson();
}
