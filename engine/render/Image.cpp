#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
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

// Takes the surface; false with a message when it cannot be converted.
bool fromSurface(SDL_Surface* loaded, const std::string& what, Image& out, std::string& error) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = "cannot convert image " + what + ": " + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(&out.rgba[std::size_t(y) * out.width * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                std::size_t(out.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

bool loadImage(const std::string& fullPath, Image& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(fullPath.c_str());
  if (!loaded) {
    error = "cannot load image " + fullPath + ": " + IMG_GetError();
    return false;
  }
  return fromSurface(loaded, fullPath, out, error);
}

bool decodeImage(const std::string& bytes, Image& out, std::string& error) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* loaded = source ? IMG_Load_RW(source, 1) : nullptr;
  if (!loaded) {
    error = std::string("cannot decode a picture of ") + std::to_string(bytes.size()) + " bytes: " + IMG_GetError();
    return false;
  }
  return fromSurface(loaded, "in memory", out, error);
}

bool savePng(const Image& image, const std::string& fullPath, std::string& error) {
  if (image.empty()) {
    error = "cannot save an empty image to " + fullPath;
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot wrap image: ") + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(surface, fullPath.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = "cannot write " + fullPath + ": " + IMG_GetError();
    return false;
  }
  return true;
}

void premultiplyAlpha(Image& image) {
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    std::uint8_t a = image.rgba[i + 3];
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) image.rgba[i + k] = mulChannel(image.rgba[i + k], a);
  }
}

void unpremultiplyAlpha(Image& image) {
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    unsigned a = image.rgba[i + 3];
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) {
      unsigned v = a == 0 ? 0 : (image.rgba[i + k] * 255u + a / 2) / a;
      image.rgba[i + k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
  }
}

}  // namespace engine
