/*
 * Gives bounds-checked access to pixels, moves pictures between encoded bytes and RGBA memory, and
 * converts between straight and premultiplied alpha. Loading from a file and from memory share one
 * decode step, and the callers put their own context in front of the codec's message.
 */
#include "engine/render/Image.h"

#include "engine/fs/Files.h"
#include "engine/render/PictureCodecs.h"

namespace engine {

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte 36. The cast comes
  // before the multiplication so that large images do not overflow int.
  const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

namespace {

bool decode(const std::uint8_t* bytes, std::size_t size, Image& out, std::string& error) {
  // The content decides the codec, not a file name, so a misnamed PNG still decodes.
  return codecs::isPng(bytes, size) ? codecs::decodePng(bytes, size, out, error)
                                    : codecs::decodeOther(bytes, size, out, error);
}

}  // namespace

bool loadImage(const std::string& fullPath, Image& out, std::string& error) {
  const auto bytes = fs::readBytes(fullPath);
  if (!bytes) {
    error = "cannot load image: " + bytes.error();
    return false;
  }
  if (!decode(bytes->data(), bytes->size(), out, error)) {
    error = "cannot load image " + fullPath + ": " + error;
    return false;
  }
  return true;
}

bool decodeImage(const std::string& bytes, Image& out, std::string& error) {
  if (!decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out, error)) {
    error = "cannot decode a picture of " + std::to_string(bytes.size()) + " bytes: " + error;
    return false;
  }
  return true;
}

bool savePng(const Image& image, const std::string& fullPath, std::string& error) {
  if (image.empty()) {
    error = "cannot save an empty image to " + fullPath;
    return false;
  }
  if (!codecs::encodePng(image, fullPath, error)) {
    error = "cannot write " + fullPath + ": " + error;
    return false;
  }
  return true;
}

void premultiplyAlpha(Image& image) {
  // Adding 3 to i rather than subtracting from the size keeps the bound right for an empty buffer,
  // where the unsigned size would wrap.
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    std::uint8_t a = image.rgba[i + 3];
    // Full alpha leaves the colours as they are, so opaque pixels are skipped.
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) image.rgba[i + k] = mulChannel(image.rgba[i + k], a);
  }
}

void unpremultiplyAlpha(Image& image) {
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) {
      // Half of alpha is added to round to nearest, and alpha 0 gives black instead of dividing by
      // zero. The round trip is not exact: 200 at alpha 128 is stored as 100 and returns as (25500
      // + 64) / 128 = 199.
      unsigned v = a == 0 ? 0 : (image.rgba[i + k] * 255u + a / 2) / a;
      // A channel above its alpha is not valid premultiplied data and would pass 255: 130 at alpha
      // 128 gives 259.
      image.rgba[i + k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
  }
}

}  // namespace engine
