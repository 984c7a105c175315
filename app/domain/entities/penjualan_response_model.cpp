/*
 * Reads the backend's reply to a posted sale from an already parsed JSON object. Each of the three
 * members is required, so a reply missing any of them raises ParseError and yields no partial
 * record.
 */
#include "domain/entities/penjualan_response_model.h"

#include "services/exceptions.h"
#include "services/json_read.h"

PenjualanResponseModel PenjualanResponseModel::fromJson(const QJsonObject& json) {
    // Record name given to each JsonRead call.
    constexpr QStringView record = u"PenjualanResponseModel";
    PenjualanResponseModel model;
    const QJsonArray names = JsonRead::requiredArray(json, u"promoHampirHabis", record);
    // Every entry must be a string. A number or null raises instead of being converted or skipped,
    // so the list holds only names the backend sent as text.
    for (const QJsonValue& name : names) {
        if (!name.isString())
            throw ParseError(QStringLiteral("PenjualanResponseModel: \"promoHampirHabis\" holds "
                                            "a non-text element"));
        model.promoHampirHabis.append(name.toString());
    }
    model.message = JsonRead::requiredString(json, u"message", record);
    model.potongan = JsonRead::requiredInt(json, u"potongan", record);
    return model;
}
