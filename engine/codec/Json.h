#pragma once
// JSON over nlohmann-json, with decoding that never throws.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

using Json = nlohmann::json;

struct JsonError {
  // Byte offset at which decoding failed (1-based, as the parser counts).
  std::size_t byte = 0;
  // What went wrong, without quoting the input (it may hold secrets).
  std::string reason;
};

// Deepest nesting of arrays and objects that a document may have. Nothing
// real comes near it; deeper input is refused before it is parsed, so no
// walk over a decoded value can run out of stack.
inline constexpr int kMaxJsonDepth = 256;

// None when the text is not one whole JSON value, or nests deeper than
// kMaxJsonDepth; *error then says why.
// With failure logging on, each failure is also logged (offset and reason,
// never the text).
std::optional<Json> parseJson(std::string_view text, JsonError* error = nullptr);

// Off by default.
void setLogJsonFailures(bool on);
bool logsJsonFailures();

// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string dumpJson(const Json& value);

}  // namespace engine::codec
