#pragma once

#include <QString>

// Salted, slow one-way verifiers for the lock screen (Argon2id through libsodium).
namespace PasswordVerifier {
// A new verifier with a fresh random salt; two calls for one password give different texts.
QString create(const QString& password);
// Constant-time check of a typed password against a stored verifier; "-" never verifies.
bool verify(const QString& verifier, const QString& password);
} // namespace PasswordVerifier
