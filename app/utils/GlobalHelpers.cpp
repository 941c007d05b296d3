/*
 * Provides helpers for JSON values and for number texts. toNumber passes numbers through and sends
 * texts to parseNumber, which trims them and accepts a text only if all that remains is one finite
 * number. Failure is an empty optional, never a zero.
 */
#include "app/utils/GlobalHelpers.h"

#include <charconv>
#include <cmath>

namespace helpers {

namespace {

// A fixed set of characters keeps trimming independent of the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

engine::codec::Json& clear(engine::codec::Json& value) {
  if (value.is_object() || value.is_array()) value.clear();
  return value;
}

bool hasValue(const engine::codec::Json& container, const engine::codec::Json& value) {
  if (!(container.is_object() || container.is_array())) return false;
  // Records and lists are refused before the search, even where an entry has equal contents.
  if (value.is_structured()) return false;
  for (const auto& entry : container) {
    if (entry == value) return true;
  }
  return false;
}

std::string trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

double round(double value) { return std::floor(value + 0.5); }

std::optional<double> parseNumber(std::string_view text) {
  const std::string trimmed = trim(text);
  std::string_view digits = trimmed;
  // std::from_chars takes no leading plus, so it is removed here. The check for a following minus
  // stops "+-5" from passing as -5.
  if (digits.starts_with('+')) {
    digits.remove_prefix(1);
    if (digits.starts_with('-')) return std::nullopt;
  }
  if (digits.empty()) return std::nullopt;
  double result = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result,
                                      std::chars_format::general);
  // Unread characters reject texts such as "12abc", and the finite test rejects "inf" and "nan",
  // which std::from_chars accepts. "1e3" passes as 1000.
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(result)) {
    return std::nullopt;
  }
  return result;
}

std::optional<double> toNumber(const engine::codec::Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return parseNumber(value.get_ref<const std::string&>());
  return std::nullopt;
}

}  // namespace helpers
