/*
 * Holds a texture's size and its premultiplied RGBA pixels, and tracks which part has changed
 * since it was last taken. The factories differ in where the pixels come from: textures from files
 * may drop them after pixelsUploaded and read them again in ensurePixels, while those made from an
 * image keep their only copy. Render targets start without pixels and are marked as flipped.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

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
  premultiplyAlpha(image);
  return fromDecodedFile(std::move(image), fullPath);
}

TexturePtr Texture::fromDecodedFile(Image premultiplied, const std::string& fullPath) {
  TexturePtr t = fromPremultiplied(std::move(premultiplied), fullPath);
  t->fromFile_ = true;
  return t;
}

bool Texture::ensurePixels() {
  // Pixels still in memory are used as they are. A texture that is not from a file cannot be read
  // again, so the answer is just whether it has pixels.
  if (!pixels_.empty() || !fromFile_) return !pixels_.empty();
  Image image;
  std::string error;
  // The size must match because width_ and height_ stay as they were, and writePixels computes its
  // offsets from them.
  if (!loadImage(path_, image, error) || image.width != width_ || image.height != height_) {
    log::error("texture " + path_ + " cannot be read again: " + (error.empty() ? "its size changed" : error));
    return false;
  }
  premultiplyAlpha(image);
  pixels_ = std::move(image.rgba);
  return true;
}

void Texture::pixelsUploaded() {
  if (!fromFile_) return;
  // Swapping with an empty vector releases the memory; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(pixels_);
}

TexturePtr Texture::forRenderTarget(int width, int height) {
  TexturePtr t(new Texture());
  t->width_ = width;
  t->height_ = height;
  // Makes SpriteFrame::texCoord turn v round for this texture.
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

void Texture::writePixels(const Image& image, int x, int y) {
  // Clips the image to the texture. With x = -2 and an image 10 wide, x0 is 0 and x1 is 8, so each
  // row copies 8 pixels starting at source column 2.
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + image.width), y1 = std::min(height_, y + image.height);
  if (x1 <= x0 || y1 <= y0 || pixels_.empty()) return;
  for (int row = y0; row < y1; ++row)
    std::memcpy(&pixels_[(std::size_t(row) * width_ + x0) * 4],
                &image.rgba[(std::size_t(row - y) * image.width + (x0 - x)) * 4], std::size_t(x1 - x0) * 4);
  // Width 0 means that no change is pending. The first rectangle is taken as it is, since a union
  // with the empty one at the origin would stretch it to (0, 0).
  if (changed_.width == 0) {
    changed_ = {x0, y0, x1 - x0, y1 - y0};
    return;
  }
  // The far edges are computed before x and y move, because they depend on the old origin. Columns
  // 0 to 4 joined with 10 to 12 give x 0 and width 12, including the untouched gap.
  const int cx1 = std::max(changed_.x + changed_.width, x1), cy1 = std::max(changed_.y + changed_.height, y1);
  changed_.x = std::min(changed_.x, x0);
  changed_.y = std::min(changed_.y, y0);
  changed_.width = cx1 - changed_.x;
  changed_.height = cy1 - changed_.y;
}

// Returns the pending rectangle and empties it in one step, so the next write starts a new one.
Texture::Changed Texture::takeChanged() { return std::exchange(changed_, Changed{}); }

void Texture::setBackendHandle(std::uint32_t handle, std::function<void(std::uint32_t)> release,
                                 std::uint64_t owner) {
  backend_.set(handle, std::move(release), owner);
}

}  // namespace engine
