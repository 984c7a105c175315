#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kartimba::crypto {

// Must run once before any other call here (safe to call again).
void init();

// A fresh random 256-bit token, URL-safe base64 without padding (43 characters).
std::string randomToken();
// Hex SHA-256: tokens are stored only in this form.
std::string sha256Hex(std::string_view data);

// Argon2id cost. "minimal" exists for test fixtures that create many users; verification
// reads the cost from the stored hash, so it follows the same code path.
enum class PasswordCost { interactive, minimal };
std::string hashPassword(std::string_view password, PasswordCost cost = PasswordCost::interactive);
bool verifyPassword(const std::string& storedHash, std::string_view password);

// A password a person can type: no look-alike characters.
std::string randomPassword(std::size_t length);
std::uint32_t randomBelow(std::uint32_t upperBound);

} // namespace kartimba::crypto
