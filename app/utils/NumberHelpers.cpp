/*
 * Converts JSON values leniently and draws random decimals. rand works in whole steps of 0.0001:
 * it scales the bounds to integers, draws one and scales back, so both ends can come up.
 */
#include "app/utils/NumberHelpers.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/utils/GlobalHelpers.h"
#include "engine/base/Random.h"

namespace helpers {

namespace {

constexpr double kSteps = 10000.0;
// Bounds whose steps still fit a whole number exactly.
constexpr double kLargest = 1e14;

std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

double toNumber(const engine::codec::Json& value, double fallback) { return toNumber(value).value_or(fallback); }

bool toBool(const engine::codec::Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_string()) {
    const std::string text = lowered(value.get<std::string>());
    return text == "true" || text == "yes" || text == "y";
  }
  // 0.5 is true, 0 and -1 are false; the text "1" is false, since texts are settled above.
  if (value.is_number()) return value.get<double>() > 0;
  return false;
}

double rand(double lo, double hi) {
  // Written as a negated "within range" because comparisons with NaN are false, so NaN is refused
  // as well.
  if (!(std::fabs(lo) <= kLargest && std::fabs(hi) <= kLargest)) {
    throw std::invalid_argument("rand: bounds must be finite numbers within +-1e14");
  }
  // Rounding rather than cutting off keeps a product just below a whole step from losing it; 1.5
  // becomes 15000.
  const auto from = static_cast<long long>(std::llround(lo * kSteps));
  const auto to = static_cast<long long>(std::llround(hi * kSteps));
  return static_cast<double>(engine::random::uniform(from, to)) / kSteps;
}

}  // namespace helpers
