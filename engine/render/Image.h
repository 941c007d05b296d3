#pragma once
// A CPU image: RGBA bytes, 4 per pixel, top row first.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // Colour at (x, y), y counted from the top; transparent black outside.
  Color4B pixel(int x, int y) const;
  void setPixel(int x, int y, Color4B c);
};

// Decodes a PNG (or any format SDL_image reads) at a full path. Returns false
// with a message in `error` for a missing or corrupt file.
bool loadImage(const std::string& fullPath, Image& out, std::string& error);
// Decodes a picture held in memory (PNG, JPEG, GIF...); false with a message
// in `error` for bytes that are not one.
bool decodeImage(const std::string& bytes, Image& out, std::string& error);
// Writes a PNG; false with a message on failure.
bool savePng(const Image& image, const std::string& fullPath, std::string& error);

// In place: rgb *= a (for straight-alpha input) and back.
void premultiplyAlpha(Image& image);
void unpremultiplyAlpha(Image& image);

}  // namespace engine
