#pragma once
// A 2D texture. Pixels are premultiplied at creation; a GPU backend uploads
// them lazily at first use (again for a new context); the null backend never
// uploads. A texture loaded from a file drops its own copy of the pixels once
// a backend has uploaded them (it reads the file again should another backend
// need them); made from pixels, it keeps them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/BackendHandle.h"
#include "engine/render/Image.h"

namespace engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  // From straight-alpha pixels (premultiplied here).
  static TexturePtr fromImage(Image image, std::string path = {});
  // From pixels that are premultiplied already (render output).
  static TexturePtr fromPremultiplied(Image image, std::string path = {});
  // Decodes a file at a full path; null with a message in `error` on failure.
  static TexturePtr fromFile(const std::string& fullPath, std::string& error);
  // A file's picture decoded and premultiplied elsewhere (TextureCache's
  // prefetch); it gives up its pixels once uploaded, as fromFile's does.
  static TexturePtr fromDecodedFile(Image premultiplied, const std::string& fullPath);
  // Texture whose content a backend provides (render targets): no pixels.
  // Its rows run bottom to top (isFlippedY).
  static TexturePtr forRenderTarget(int width, int height);
  // The shared 1x1 opaque white texture that untextured drawing uses.
  static const TexturePtr& white();

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return {float(width_), float(height_)}; }
  // The full path it was loaded from (empty for generated textures).
  const std::string& getPath() const { return path_; }
  // True for render-target textures: texture row 0 is the bottom row.
  bool isFlippedY() const { return flippedY_; }

  // Copies premultiplied `image` into the pixels with its top-left at (x, y)
  // (clipped to the texture); a backend updates that part of its copy at the
  // next use.
  void writePixels(const Image& image, int x, int y);

  // --- for backends --------------------------------------------------------
  // Premultiplied RGBA, top row first; empty for render targets and for a
  // file's texture once uploaded.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Reads a file's pixels again after they were dropped; false when there are none.
  bool ensurePixels();
  // A backend has its own copy now: a file's texture drops its pixels.
  void pixelsUploaded();
  // Backend object name (0: none yet). The release function runs once when
  // the texture dies or the handle is replaced.
  std::uint32_t backendHandle() const { return backend_.handle(); }
  // `owner` tells backends apart (a handle is only valid for its owner).
  void setBackendHandle(std::uint32_t handle, std::function<void(std::uint32_t)> release,
                        std::uint64_t owner = 0);
  std::uint64_t backendOwner() const { return backend_.owner(); }
  // The pixel rectangle written since the last call (x, y, w, h; top row
  // first); w = 0 when nothing changed. Taken by the backend holding the handle.
  struct Changed {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Changed takeChanged();

 private:
  Texture() = default;
  int width_ = 0;
  int height_ = 0;
  bool flippedY_ = false;
  bool fromFile_ = false;
  std::string path_;
  std::vector<std::uint8_t> pixels_;
  Changed changed_;
  BackendHandle backend_;
};

}  // namespace engine
