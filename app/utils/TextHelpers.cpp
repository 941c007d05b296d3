/*
 * Splits, slices and filters texts held as byte strings, and turns JSON values into text. The byte
 * filters share one copying loop and differ only in the predicate they hand to it. Character-aware
 * work goes through the engine's UTF-8 functions, and substr is utf8sub with a width of one column
 * for every character.
 */
#include "app/utils/TextHelpers.h"

#include <algorithm>
#include <limits>

#include "app/utils/GlobalHelpers.h"
#include "engine/ui/Utf8.h"

namespace helpers {

namespace {

bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The cast to unsigned char matters where char is signed: a byte above 127 would otherwise reach
// the predicate as a negative number.
template <typename Keep>
std::string keepBytes(std::string_view text, Keep keep) {
  std::string kept;
  for (char c : text) {
    if (keep(static_cast<unsigned char>(c))) kept += c;
  }
  return kept;
}

std::string withFirstByte(std::string_view text, char (*change)(char)) {
  std::string result(text);
  if (!result.empty()) result[0] = change(result[0]);
  return result;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::vector<std::string> token(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    // npos is clamped to the size, or end + 1 would wrap to 0 and the loop would start over. "a,
    // b" split at "," gives end 1, then end 4, and start 5 ends the loop.
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    std::string piece = trim(text.substr(start, end - start));
    if (!piece.empty()) pieces.push_back(std::move(piece));
    start = end + 1;
  }
  return pieces;
}

bool startsWith(std::string_view text, std::string_view prefix, std::size_t position) {
  // The range test comes first because substr throws past the end; position == size is allowed and
  // matches only an empty prefix.
  return position <= text.size() && text.substr(position).starts_with(prefix);
}

bool endsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string title(std::string_view text) { return withFirstByte(text, upper); }

std::string ltitle(std::string_view text) { return withFirstByte(text, lower); }

std::string charAt(std::string_view text, long long position) {
  const long long size = static_cast<long long>(text.size());
  // For "abc", -1 becomes 3 - 1 = 2, the "c"; -4 becomes -1 and fails the range test below.
  const long long at = position < 0 ? size + position : position;
  if (at < 0 || at >= size) return {};
  return std::string(1, text[static_cast<std::size_t>(at)]);
}

bool isWhitespace(std::string_view text) {
  return !text.empty() && text.find_first_not_of(" \t") == std::string_view::npos;
}

std::vector<std::string> toArray(std::string_view text) {
  std::vector<std::string> pieces;
  for (std::string_view piece : engine::ui::utf8::splitChars(text)) pieces.emplace_back(piece);
  return pieces;
}

std::string substr(std::string_view text, std::size_t first, std::size_t count) {
  return utf8sub(text, first, count, 1);
}

std::string utf8sub(std::string_view text, std::size_t first, std::size_t count, std::size_t multiByteWidth) {
  // The sum saturates instead of wrapping, since count is npos by default and first + npos would
  // be a small number.
  const std::size_t last =
      count > std::numeric_limits<std::size_t>::max() - first ? std::numeric_limits<std::size_t>::max() : first + count;
  std::string stretch;
  std::size_t column = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = engine::ui::utf8::charLength(text, pos);
    const std::size_t width = length > 1 ? multiByteWidth : 1;
    // With width 2, "a中b" puts the characters at columns 0, 1-2 and 3. first 1 and count 2 give
    // last 3 and keep only "中"; first 2 drops it, as it starts at column 1.
    if (column >= first && column + width <= last) stretch.append(text.substr(pos, length));
    // Stopping here keeps the stretch contiguous: a narrower character later on cannot slip in
    // after a wide one that did not fit.
    if (column + width > last) break;
    column += width;
    pos += length;
  }
  return stretch;
}

std::string onlyInputNumber(std::string_view text) { return keepBytes(text, isAsciiDigit); }

std::string filterSpecialChar(std::string_view text) {
  return keepBytes(text, [](unsigned char c) { return isAsciiDigit(c) || isAsciiLetter(c); });
}

std::string limitChar(std::string_view text) {
  // Multi-byte UTF-8 characters vanish whole, because each of their bytes is above 127.
  return keepBytes(text, [](unsigned char c) { return c >= 1 && c <= 127; });
}

std::string printText(const engine::codec::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return engine::codec::dumpJson(value);
}

}  // namespace helpers
