#pragma once
// Helpers for texts: splitting, prefixes, case of the first letter, bytes
// and characters by position, UTF-8 stretches, input filters and a log line
// of values. Positions count from 0.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/codec/Json.h"

namespace helpers {

// Pieces between any of the separator characters, trimmed, empty ones dropped.
std::vector<std::string> token(std::string_view text, std::string_view separators);
// Whether `prefix` stands at `position`; false past the end.
bool startsWith(std::string_view text, std::string_view prefix, std::size_t position = 0);
bool endsWith(std::string_view text, std::string_view suffix);
// The first byte in upper or lower case (ASCII letters only).
std::string title(std::string_view text);
std::string ltitle(std::string_view text);
// The byte at a position as a one-byte text, negative positions counted from
// the end (-1 is the last byte); "" outside the text.
std::string charAt(std::string_view text, long long position);
// True for a text made only of blanks and tabs (and not empty).
bool isWhitespace(std::string_view text);

// The UTF-8 characters of the text, one piece each; a malformed byte is a
// piece of its own.
std::vector<std::string> toArray(std::string_view text);
// `count` characters from character `first`, never cutting one.
std::string substr(std::string_view text, std::size_t first, std::size_t count = std::string_view::npos);
// A stretch measured in columns, where a multi-byte character takes
// `multiByteWidth` columns (1: every character counts as one): the characters
// that lie wholly within columns [first, first + count).
std::string utf8sub(std::string_view text, std::size_t first, std::size_t count, std::size_t multiByteWidth = 1);

// Only the ASCII digits.
std::string onlyInputNumber(std::string_view text);
// Only the ASCII letters and digits.
std::string filterSpecialChar(std::string_view text);
// Only the bytes 1 to 127.
std::string limitChar(std::string_view text);

// The text form printf uses: texts as they are, numbers shortest, booleans
// as "true" / "false", other JSON values as JSON.
inline std::string printText(std::string_view text) { return std::string(text); }
inline std::string printText(const char* text) { return text ? text : "null"; }
inline std::string printText(bool value) { return value ? "true" : "false"; }
template <typename Number>
requires(std::integral<Number> || std::floating_point<Number>) std::string printText(Number value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
std::string printText(const engine::codec::Json& value);

// Logs the values as texts joined by two blanks and returns that line.
template <typename... Values>
std::string printf(const Values&... values) {
  std::string line;
  [[maybe_unused]] bool first = true;
  ((line += first ? "" : "  ", line += printText(values), first = false), ...);
  engine::log::info(line);
  return line;
}

}  // namespace helpers
