#pragma once
// Reading a stored value as another type (documented in README.md).
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Json.h"

namespace engine::storage {

std::optional<std::string> asString(const codec::Json& value);
std::optional<bool> asBool(const codec::Json& value);
std::optional<long long> asInt(const codec::Json& value);
std::optional<double> asDouble(const codec::Json& value);

// Shortest decimal text that reads back as the same double ("45", "0.1").
std::string formatDouble(double value);

}  // namespace engine::storage
