/*
 * Wraps libsodium's Argon2id password-hash strings; both entry points first make sure the library
 * is initialised.
 */
#include "services/password_verifier.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void ensureSodium() {
    // The result is cached in a function static, so initialisation runs once and a failure makes
    // every later call throw too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString PasswordVerifier::create(const QString& password) {
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: fast enough for a sign-in, slow enough to resist guessing.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while deriving the password verifier");
    // The verifier is printable ASCII ending in a NUL inside the buffer, so Latin-1 reads it
    // unchanged.
    return QString::fromLatin1(out);
}

bool PasswordVerifier::verify(const QString& verifier, const QString& password) {
    ensureSodium();
    if (verifier == QLatin1String("-") || verifier.isEmpty())
        return false;
    const QByteArray stored = verifier.toLatin1();
    // libsodium reads the stored text as a NUL-terminated string within crypto_pwhash_STRBYTES, so
    // anything that long or longer is rejected before the call.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}
