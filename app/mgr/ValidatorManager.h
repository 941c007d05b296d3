#pragma once
// Checks on values the user typed: blank, long enough, a number, a mainland
// mobile number. Lengths are in bytes, so a Chinese character counts as 3.
#include <optional>
#include <string>

#include "engine/codec/Json.h"

namespace ValidatorManager {

// True when the text is absent or empty.
bool CheckBlank(const std::optional<std::string>& text);
// False when the text is blank or has fewer bytes than minLength; a minimum
// that is absent, not a number or negative counts as 0.
bool CheckNotBlank(const std::optional<std::string>& text, const engine::codec::Json& minLength = nullptr);
// True only for a JSON number (a text of digits is not one).
bool CheckNumber(const engine::codec::Json& value);
// True exactly when the whole text is "1", a digit 2-9 and nine digits 0-9.
bool CheckMobile(const std::optional<std::string>& text);

}  // namespace ValidatorManager
