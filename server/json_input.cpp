/*
 * Reads request bodies for the HTTP handlers: parseObject checks that the body is one JSON object,
 * and the field readers pull typed values out of it. Every missing, null, mistyped or out-of-range
 * value becomes an ApiError 400 that names the field. The numeric readers build on each other:
 * integer, then nonNegative, then quantity and amount, which add an upper bound.
 */
#include "json_input.h"

#include "api_error.h"

#include <limits>

namespace kartimba::input {

using nlohmann::json;

json parseObject(const std::string& body)
{
    // With exceptions off, malformed JSON comes back as a discarded value instead of throwing, so
    // it ends in the same 400 as a valid non-object body such as [] or 5.
    json value = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !value.is_object())
        throw ApiError(400, "Format Data Tidak Valid, Harus Berupa Objek JSON");
    return value;
}

static const json& field(const json& object, const std::string& key, const std::string& name)
{
    const auto it = object.find(key);
    // A key present with null counts as missing, so both give "Wajib Diisi".
    if (it == object.end() || it->is_null())
        throw ApiError(400, "Data " + name + " Wajib Diisi");
    return *it;
}

static std::string nameOf(const std::string& key, const std::string& label) { return label.empty() ? key : label; }

std::string text(const json& object, const std::string& key, const std::string& label)
{
    const std::string name = nameOf(key, label);
    const json& v = field(object, key, name);
    if (!v.is_string())
        throw ApiError(400, "Data " + name + " Harus Berupa Teks");
    std::string value = v.get<std::string>();
    // PostgreSQL would cut the text at a NUL; refused on SQLite too, so both keep the same books.
    if (value.find('\0') != std::string::npos)
        throw ApiError(400, "Data " + name + " Tidak Valid");
    return value;
}

std::int64_t integer(const json& object, const std::string& key, const std::string& label)
{
    const std::string name = nameOf(key, label);
    const json& v = field(object, key, name);
    // The parser stores non-negative integers as unsigned; any above the int64 maximum, e.g.
    // 9223372036854775808, is a 400 instead of wrapping to a negative value.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw ApiError(400, "Data " + name + " Terlalu Besar");
        return static_cast<std::int64_t>(v.get<std::uint64_t>());
    }
    // Floats are refused even when whole, so 2.0 is a 400 "Harus Berupa Angka Bulat".
    if (!v.is_number_integer())
        throw ApiError(400, "Data " + name + " Harus Berupa Angka Bulat");
    return v.get<std::int64_t>();
}

std::int64_t nonNegative(const json& object, const std::string& key, const std::string& label)
{
    const std::int64_t n = integer(object, key, label);
    if (n < 0)
        throw ApiError(400, "Data " + nameOf(key, label) + " Tidak Boleh Negatif");
    return n;
}

static std::int64_t atMost(std::int64_t n, std::int64_t max, const std::string& name)
{
    if (n > max)
        throw ApiError(400, "Data " + name + " Terlalu Besar");
    return n;
}

std::int64_t quantity(const json& object, const std::string& key, const std::string& label)
{
    // Negatives fail first in nonNegative; then a qty of 1000000001 fails atMost with "Terlalu
    // Besar", while 1000000000 passes.
    return atMost(nonNegative(object, key, label), kMaxQuantity, nameOf(key, label));
}

std::int64_t amount(const json& object, const std::string& key, const std::string& label)
{
    return atMost(nonNegative(object, key, label), kMaxAmount, nameOf(key, label));
}

bool boolean(const json& object, const std::string& key, const std::string& label)
{
    const std::string name = nameOf(key, label);
    const json& v = field(object, key, name);
    if (!v.is_boolean())
        throw ApiError(400, "Data " + name + " Harus Berupa true atau false");
    return v.get<bool>();
}

const json& array(const json& object, const std::string& key, const std::string& label)
{
    const std::string name = nameOf(key, label);
    const json& v = field(object, key, name);
    if (!v.is_array())
        throw ApiError(400, "Data " + name + " Harus Berupa Daftar");
    return v;
}

const json& objectAt(const json& list, std::size_t index, const std::string& label)
{
    const json& v = list.at(index);
    if (!v.is_object())
        throw ApiError(400, "Data " + label + " Harus Berupa Objek");
    return v;
}

} // namespace kartimba::input
