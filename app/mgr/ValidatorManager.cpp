#include "app/mgr/ValidatorManager.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace ValidatorManager {

bool CheckBlank(const std::optional<std::string>& text) { return !text || text->empty(); }

bool CheckNotBlank(const std::optional<std::string>& text, const engine::codec::Json& minLength) {
  if (CheckBlank(text)) return false;
  double minimum = 0.0;
  if (minLength.is_number()) minimum = std::max(0.0, minLength.get<double>());
  return static_cast<double>(text->size()) >= minimum;
}

bool CheckNumber(const engine::codec::Json& value) { return value.is_number(); }

bool CheckMobile(const std::optional<std::string>& text) {
  if (CheckBlank(text)) return false;
  static const std::regex kMobile("1[2-9][0-9]{9}");
  return std::regex_match(*text, kMobile);
}

}  // namespace ValidatorManager
