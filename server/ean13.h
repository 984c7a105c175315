#pragma once

#include <string>

namespace kartimba {

// Check digit for the first twelve digits of an EAN-13.
char ean13CheckDigit(const std::string& first12);
// Twelve digits plus their check digit, all digits.
bool isValidEan13(const std::string& code);

} // namespace kartimba
