#pragma once
// UTF-8 text counted in characters (code points), for length limits and
// editing. Malformed bytes count as one character each, so counting and
// cutting never loop or read past the end.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::utf8 {

// Byte length of the character starting at text[pos] (1 for a bad byte).
std::size_t charLength(std::string_view text, std::size_t pos);
std::size_t countChars(std::string_view text);
// The first `count` characters.
std::string_view firstChars(std::string_view text, std::size_t count);
// The text without its last character.
std::string_view dropLastChar(std::string_view text);
// The characters, one string each.
std::vector<std::string_view> splitChars(std::string_view text);

}  // namespace engine::ui::utf8
