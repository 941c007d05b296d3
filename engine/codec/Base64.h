#pragma once
// Base64 of RFC 4648 (standard alphabet, '=' padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace engine::codec {

std::string base64Encode(std::string_view bytes);

// None for text that is not canonical padded Base64: a length that is not a
// multiple of 4, a character outside the alphabet, misplaced padding, or
// non-zero bits left over in the last group.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine::codec
