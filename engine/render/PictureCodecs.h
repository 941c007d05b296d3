#pragma once
// What decodes a picture: PNG with libpng (every packaged picture is one);
// any other format with SDL_image, which is loaded only when such a picture
// first comes (a web page's JPEG or GIF), as it brings a chain of codec
// libraries the start would otherwise wait for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Image.h"

namespace engine::codecs {

bool isPng(const std::uint8_t* bytes, std::size_t size);
// Straight-alpha RGBA; false with a message in `error`.
bool decodePng(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& error);
bool decodeOther(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& error);
bool encodePng(const Image& image, const std::string& fullPath, std::string& error);

}  // namespace engine::codecs
