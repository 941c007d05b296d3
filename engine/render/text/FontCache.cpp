#include "engine/render/text/FontCache.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/base/Log.h"

namespace engine::text {

namespace {

struct Fonts {
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open;
  std::set<std::string> reported;
  ~Fonts() { closeAll(); }
  void closeAll() {
    if (TTF_WasInit()) {
      for (auto& [key, font] : open) TTF_CloseFont(font);
    }
    open.clear();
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
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (f.reported.insert(path).second)
      log::error("cannot open font " + path + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  f.open.emplace(key, font);
  return font;
}

void closeAllFonts() { fonts().closeAll(); }

}  // namespace engine::text
