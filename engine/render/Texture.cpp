#include "engine/render/Texture.h"

namespace engine {

TexturePtr Texture::fromPremultiplied(Image image, std::string path) {
  TexturePtr t(new Texture());
  t->width_ = image.width;
  t->height_ = image.height;
  t->pixels_ = std::move(image.rgba);
  t->path_ = std::move(path);
  return t;
}

TexturePtr Texture::fromImage(Image image, std::string path) {
  premultiplyAlpha(image);
  return fromPremultiplied(std::move(image), std::move(path));
}

TexturePtr Texture::fromFile(const std::string& fullPath, std::string& error) {
  Image image;
  if (!loadImage(fullPath, image, error)) return nullptr;
  return fromImage(std::move(image), fullPath);
}

TexturePtr Texture::forRenderTarget(int width, int height) {
  TexturePtr t(new Texture());
  t->width_ = width;
  t->height_ = height;
  t->flippedY_ = true;
  return t;
}

const TexturePtr& Texture::white() {
  static const TexturePtr tex = [] {
    Image img;
    img.width = img.height = 1;
    img.rgba = {255, 255, 255, 255};
    return fromPremultiplied(std::move(img), "<white>");
  }();
  return tex;
}

void Texture::setBackendHandle(std::uint32_t handle, std::function<void(std::uint32_t)> release,
                                 std::uint64_t owner) {
  backend_.set(handle, std::move(release), owner);
}

}  // namespace engine
