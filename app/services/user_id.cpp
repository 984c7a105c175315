#include "services/user_id.h"

#include "services/local_store.h"
#include "services/settings_keys.h"

// Opens LocalStore on each call and reads the USER_ID key.
QString UserID::getUserID() const {
    return LocalStore::open().getString(SettingsKeys::userId).value_or(QStringLiteral("-"));
}
