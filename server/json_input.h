#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace kartimba::input {

// Parses a request body that must be one JSON object; anything else is a 400.
nlohmann::json parseObject(const std::string& body);

// Field readers: a missing field, a null, a value of another type or a negative number is a
// 400 whose message names the field (e.g. "detail_barang[2].qty"), so a cashier or the
// shop's technician knows what to fix.
// Text holding a NUL character (U+0000) is a 400 "Data <field> Tidak Valid".
std::string text(const nlohmann::json& object, const std::string& key, const std::string& label = {});
std::int64_t integer(const nlohmann::json& object, const std::string& key, const std::string& label = {});
std::int64_t nonNegative(const nlohmann::json& object, const std::string& key, const std::string& label = {});

// Far above any shop's figures, and low enough that the sums the books keep (a day's takings,
// an item's stock) stay well inside 64 bits.
inline constexpr std::int64_t kMaxQuantity = 1'000'000'000;    // pieces
inline constexpr std::int64_t kMaxAmount = 1'000'000'000'000;  // Rupiah
// nonNegative, and above kMaxQuantity / kMaxAmount is a 400 "Terlalu Besar".
std::int64_t quantity(const nlohmann::json& object, const std::string& key, const std::string& label = {});
std::int64_t amount(const nlohmann::json& object, const std::string& key, const std::string& label = {});
bool boolean(const nlohmann::json& object, const std::string& key, const std::string& label = {});
const nlohmann::json& array(const nlohmann::json& object, const std::string& key, const std::string& label = {});
const nlohmann::json& objectAt(const nlohmann::json& array, std::size_t index, const std::string& label);

} // namespace kartimba::input
