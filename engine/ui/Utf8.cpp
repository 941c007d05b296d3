/*
 * Walks UTF-8 text one character at a time, with charLength() giving each step. Since it returns
 * at least 1 inside the text and never more than the bytes left, the loops end without
 * overrunning. The views returned point into the caller's text, which must outlive them.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui::utf8 {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t charLength(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  auto lead = static_cast<unsigned char>(text[pos]);
  // The lead byte's high bits give the length: 0xC3 gives 2, 0xE2 gives 3, and a stray
  // continuation byte gives 1.
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
  }
  return length;
}

std::size_t countChars(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++count;
  return count;
}

std::string_view firstChars(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) pos += charLength(text, pos);
  return text.substr(0, pos);
}

std::string_view dropLastChar(std::string_view text) {
  // Ends as the start of the final character: 1 for "aé", leaving "a", and 0 for empty text.
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) last = pos;
  return text.substr(0, last);
}

std::vector<std::string_view> splitChars(std::string_view text) {
  std::vector<std::string_view> chars;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t n = charLength(text, pos);
    chars.push_back(text.substr(pos, n));
    pos += n;
  }
  return chars;
}

}  // namespace engine::ui::utf8
