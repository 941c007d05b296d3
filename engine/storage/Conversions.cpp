/*
 * Reads one JSON value as a string, bool, integer or double, giving nullopt when its type or text
 * has no such reading. Each conversion tests the JSON type branch by branch; text is turned into
 * numbers by strict parsers that must use up the whole string. Null, arrays and objects match no
 * branch, so they never convert.
 */
#include "engine/storage/Conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::storage {
namespace {

std::optional<long long> parseWhole(std::string_view text) {
  long long number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // from_chars stops at the first character it cannot use, so the end test turns down "12px" and
  // "1.5"; empty text gives an error.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::optional<double> parseNumber(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // from_chars also accepts "inf" and "nan", which the finite test keeps out.
  if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

// Truncates toward zero; none when outside the range of long long.
std::optional<long long> truncate(double number) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The upper bound is exclusive because 2^63 is one past the largest long long, while -2^63
  // itself fits. Casting a number outside this range is undefined behaviour.
  if (!std::isfinite(number) || number >= kLimit || number < -kLimit) return std::nullopt;
  return static_cast<long long>(number);
}

}  // namespace

std::string formatDouble(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built from the two pointers.
  return std::string(buffer, result.ptr);
}

std::optional<std::string> asString(const codec::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) return formatDouble(value.get<double>());
  return std::nullopt;
}

std::optional<bool> asBool(const codec::Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
  }
  return std::nullopt;
}

std::optional<long long> asInt(const codec::Json& value) {
  // Must come before the is_number_integer test, which is also true for unsigned values: 2^63
  // would pass there and come out negative.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(number);
  }
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_float()) return truncate(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // Trying whole numbers first keeps long integers exact, as a double loses digits above 2^53.
    // "2.9" fails here and is truncated to 2 below.
    if (auto whole = parseWhole(text)) return whole;
    if (auto number = parseNumber(text)) return truncate(*number);
  }
  return std::nullopt;
}

std::optional<double> asDouble(const codec::Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return parseNumber(value.get_ref<const std::string&>());
  return std::nullopt;
}

}  // namespace engine::storage
