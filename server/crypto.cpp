/*
 * Wraps libsodium for the server's random tokens, SHA-256 digests, Argon2id password hashes and
 * typable random passwords. init must succeed first, because every other function here calls
 * libsodium routines.
 */
#include "crypto.h"

#include <sodium.h>

#include <stdexcept>

namespace kartimba::crypto {

void init()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string randomToken()
{
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // The macro's size includes the terminating NUL. 32 bytes encode to 43 characters.
    char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(out, sizeof out, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The raw bytes are wiped once encoded; only the returned text keeps the token.
    sodium_memzero(bytes, sizeof bytes);
    return out;
}

std::string sha256Hex(std::string_view data)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    // The hex buffer holds 64 digits plus a NUL.
    return hex;
}

std::string hashPassword(std::string_view password, PasswordCost cost)
{
    const auto ops = cost == PasswordCost::interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
    const auto mem = cost == PasswordCost::interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
    char out[crypto_pwhash_STRBYTES];
    // The resulting string carries algorithm, limits and salt, which crypto_pwhash_str_verify
    // reads back, so hashes made at either cost verify the same way.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, mem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool verifyPassword(const std::string& storedHash, std::string_view password)
{
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

std::string randomPassword(std::size_t length)
{
    static constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        out += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return out;
}

std::uint32_t randomBelow(std::uint32_t upperBound) { return randombytes_uniform(upperBound); }

} // namespace kartimba::crypto
