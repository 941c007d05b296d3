/*
 * Opens SDL_ttf faces on request and keeps each one, so a second call with the same path, pixel
 * size and outline returns the same pointer. A miss opens a face on a new stream over the file's
 * shared FontFile. The single Fonts object owns faces and files, so callers must not close what
 * they get, and must drop it once closeAllFonts runs.
 */
#include "engine/render/text/FontCache.h"

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/render/text/FontFile.h"

namespace engine::text {

namespace {

// Every size of a font reads through one block cache of its file, so a face
// opened again reads nothing from the disk.
struct Fonts {
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
  std::map<std::string, std::unique_ptr<FontFile>> files;
  std::set<std::string> reported;
  ~Fonts() { closeAll(); }
  // Faces go before files, because each face reads through a stream that points at its FontFile.
  // If SDL_ttf has already shut down, the faces can no longer be closed and are only forgotten.
  void closeAll() {
    if (TTF_WasInit()) {
      for (auto& [key, font] : open) TTF_CloseFont(font);
    }
    open.clear();
    files.clear();
  }
  FontFile* file(const std::string& path, std::string& error) {
    auto it = files.find(path);
    if (it == files.end()) {
      auto opened = FontFile::open(path, error);
      if (!opened) return nullptr;
      it = files.emplace(path, std::move(opened)).first;
    }
    return it->second.get();
  }
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

bool ensureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    static bool logged = false;
    if (!logged) log::error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    logged = true;
    return false;
  }
  return true;
}

}  // namespace

TTF_Font* openFont(const std::string& path, int pixelSize, int outline) {
  if (path.empty() || pixelSize <= 0 || !ensureTtf()) return nullptr;
  auto& f = fonts();
  auto key = std::make_tuple(path, pixelSize, outline);
  if (auto it = f.open.find(key); it != f.open.end()) return it->second;
  std::string error;
  TTF_Font* font = nullptr;
  if (FontFile* file = f.file(path, error)) {
    SDL_RWops* stream = file->stream();
    // The 1 hands the stream to SDL_ttf, which closes it together with the face.
    font = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
    if (!font) error = TTF_GetError();
  }
  if (!font) {
    // A failure is not stored among the open fonts, so the next call tries again; only the message
    // is held back.
    if (f.reported.insert(path).second) log::error("cannot open font " + path + ": " + error);
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  f.open.emplace(key, font);
  return font;
}

void closeAllFonts() { fonts().closeAll(); }

}  // namespace engine::text
