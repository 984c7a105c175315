/*
 * Reads the password verifier from the process-wide store, giving "-", which
 * PasswordVerifier::verify rejects, when none is stored.
 */
#include "services/password.h"

#include "services/local_store.h"
#include "services/settings_keys.h"

QString Password::getPassword() const {
    return LocalStore::open().getString(SettingsKeys::password).value_or(QStringLiteral("-"));
}
