/*
 * Opens LocalStore on each call, so every read sees the latest token.
 */
#include "services/token.h"

#include "services/local_store.h"
#include "services/settings_keys.h"

QString Token::getToken() const {
    return LocalStore::open().getString(SettingsKeys::token).value_or(QStringLiteral("-"));
}
