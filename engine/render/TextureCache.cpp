/*
 * Turns resource paths into full paths and keeps one shared texture per full path, so spellings
 * that resolve alike share an entry. addImage looks among the finished textures, then among the
 * decodes that prefetch started, and reads the file itself only when both miss. Worker threads
 * just decode and premultiply; the two maps are used by the calling threads without a lock, so
 * calls on one cache must not overlap.
 */
#include "engine/render/TextureCache.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/fs/SearchPaths.h"

namespace engine {

std::string resolveResourcePath(std::string_view path) {
  if (path.empty()) return {};
  auto& paths = fs::searchPaths();
  std::string full = paths.fullPathFor(path);
  if (!full.empty()) return full;
  // Without any search path, paths are taken as they are (tools, tests).
  std::error_code ec;
  if (paths.roots().empty() && std::filesystem::exists(std::string(path), ec)) return std::string(path);
  return {};
}

// An unresolved path is its own key, so an entry can still be found or removed by its full path
// after its file has gone.
std::string TextureCache::keyFor(std::string_view path) const {
  std::string full = resolveResourcePath(path);
  return full.empty() ? std::string(path) : full;
}

TexturePtr TextureCache::addImage(std::string_view path) {
  std::string full = resolveResourcePath(path);
  if (full.empty()) {
    log::error("texture not found: " + std::string(path));
    return nullptr;
  }
  if (auto it = textures_.find(full); it != textures_.end()) return it->second;
  std::string error;
  TexturePtr tex;
  if (auto ahead = prefetched_.find(full); ahead != prefetched_.end()) {
    // Waits for the worker if it is still busy. get() can be called once per future, so the entry
    // goes at once; as failures are not kept either, the next addImage tries the file afresh.
    Decoded decoded = ahead->second.get();
    prefetched_.erase(ahead);
    error = std::move(decoded.error);
    if (error.empty()) tex = Texture::fromDecodedFile(std::move(decoded.premultiplied), full);
  } else {
    tex = Texture::fromFile(full, error);
  }
  if (!tex) {
    log::error(error);
    return nullptr;
  }
  textures_.emplace(full, tex);
  return tex;
}

void TextureCache::prefetch(std::string_view path) {
  std::string full = resolveResourcePath(path);
  if (full.empty() || textures_.count(full) || prefetched_.count(full)) return;
  try {
    prefetched_.emplace(full, std::async(std::launch::async, [full] {
                          Decoded decoded;
                          if (loadImage(full, decoded.premultiplied, decoded.error)) premultiplyAlpha(decoded.premultiplied);
                          return decoded;
                        }));
  } catch (const std::system_error&) {
    // No thread to spare: addImage reads it as usual.
  }
}

TexturePtr TextureCache::getTextureForKey(std::string_view path) const {
  auto it = textures_.find(keyFor(path));
  return it == textures_.end() ? nullptr : it->second;
}

std::size_t TextureCache::removeUnusedTextures() {
  // Destroying a future made by std::async waits for its task, so this blocks until running
  // decodes are done.
  prefetched_.clear();
  std::size_t removed = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // The one reference left is the map's own.
    if (it->second.use_count() == 1) {
      it = textures_.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

void TextureCache::removeTextureForKey(std::string_view path) {
  const std::string key = keyFor(path);
  textures_.erase(key);
  prefetched_.erase(key);
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  prefetched_.clear();
}

std::size_t TextureCache::totalBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, tex] : textures_)
    bytes += std::size_t(tex->getPixelsWide()) * std::size_t(tex->getPixelsHigh()) * 4;
  return bytes;
}

TextureCache& textureCache() {
  static TextureCache cache;
  return cache;
}

}  // namespace engine
