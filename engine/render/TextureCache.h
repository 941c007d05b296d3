#pragma once
// Textures by resolved path. Paths are resolved through the engine's search
// paths (an absolute path is used as it is). Holders keep textures alive with
// their shared pointers; removeUnusedTextures() frees only textures nobody
// else holds, so a texture still shown is never freed.
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
 public:
  // Loads (once) and returns the texture; null after logging a clear error
  // for a missing or corrupt file.
  TexturePtr addImage(std::string_view path);
  // Starts reading and decoding the picture on another thread, so that the
  // addImage of it that follows waits only for what is left. A cached or
  // missing picture is left alone. Prefetched pictures nobody adds are
  // dropped with the unused textures.
  void prefetch(std::string_view path);
  // The cached texture for a path, without loading; null when not cached.
  TexturePtr getTextureForKey(std::string_view path) const;
  bool contains(std::string_view path) const { return getTextureForKey(path) != nullptr; }

  // Frees the textures that only the cache holds; returns how many.
  std::size_t removeUnusedTextures();
  void removeTextureForKey(std::string_view path);
  void removeAllTextures();
  std::size_t size() const { return textures_.size(); }
  // Pixel bytes of the cached textures (RGBA, 4 per pixel).
  std::size_t totalBytes() const;

 private:
  struct Decoded {
    Image premultiplied;
    std::string error;  // empty when decoded
  };
  std::string keyFor(std::string_view path) const;
  std::unordered_map<std::string, TexturePtr> textures_;
  std::unordered_map<std::string, std::future<Decoded>> prefetched_;  // by full path
};

// The engine's shared cache.
TextureCache& textureCache();

// Full path of a resource through the engine's search paths; empty when it
// does not exist.
std::string resolveResourcePath(std::string_view path);

}  // namespace engine
