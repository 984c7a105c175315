/*
 * Computes and checks the EAN-13 check digit: digits are weighted 1,3,1,3… from the left, and the
 * check digit tops their weighted sum up to a multiple of ten.
 */
#include "ean13.h"

#include <stdexcept>

namespace kartimba {

char ean13CheckDigit(const std::string& first12)
{
    if (first12.size() != 12)
        throw std::invalid_argument("EAN-13 needs twelve digits before the check digit");
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        const char c = first12[i];
        if (c < '0' || c > '9')
            throw std::invalid_argument("EAN-13 holds digits only");
        sum += (c - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // Example: a weighted sum of 87 gives (10 - 7) % 10 = 3, and a sum of 90 gives 0 rather than
    // 10.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool isValidEan13(const std::string& code)
{
    if (code.size() != 13)
        return false;
    for (char c : code)
        if (c < '0' || c > '9')
            return false;
    return ean13CheckDigit(code.substr(0, 12)) == code[12];
}

} // namespace kartimba
