#pragma once
// Small helpers for structured values, texts and numbers.
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Json.h"

namespace helpers {

// Empties a record or list and returns it; any other value is left as it is.
engine::codec::Json& clear(engine::codec::Json& value);
// Whether some entry of the record or list equals the value. Values are
// copies here, so a record or list never counts as the same entry.
bool hasValue(const engine::codec::Json& container, const engine::codec::Json& value);
// Without the whitespace at the start and the end.
std::string trim(std::string_view text);
// The largest whole number not above value + 0.5 (2.5 -> 3, -2.5 -> -2).
double round(double value);

// A decimal number text (blanks around it allowed); none otherwise.
std::optional<double> parseNumber(std::string_view text);
// Numbers as they are, numeric texts converted; none for anything else.
std::optional<double> toNumber(const engine::codec::Json& value);

}  // namespace helpers
