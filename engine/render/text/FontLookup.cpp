/*
 * Turns the font name of a label into a file path. resolveFontPath tries resource files first,
 * then an installed family of that name, and last the system font for Chinese. Each outcome is
 * cached, so the fontconfig queries and the warning are not repeated for every label.
 */
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/base/Log.h"
#include "engine/fs/SearchPaths.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::string lower(std::string s) {
  // The parameter is unsigned char because tolower is undefined for negative values, which UTF-8
  // bytes can be in a signed char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The file of an installed family of exactly that name (any of its names).
std::string systemFontFile(const std::string& family) {
  if (!FcInit()) return {};
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  // FcFontMatch returns the nearest font even when the family is not installed, so its names are
  // compared before its file is accepted.
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* name = nullptr;
    bool same = false;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
      same = same || lower(reinterpret_cast<const char*>(name)) == lower(family);
    FcChar8* path = nullptr;
    // The string belongs to the pattern, so it is copied before the pattern is destroyed.
    if (same && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

std::string chineseFontFile() {
  if (!FcInit()) return {};
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result)) {
    // FcLangEqual demands this very territory; a font that supports Chinese only for another one
    // is passed over.
    const FcChar8* lang = reinterpret_cast<const FcChar8*>("zh-cn");
    for (int i = 0; i < set->nfont && file.empty(); ++i) {
      FcLangSet* langs = nullptr;
      FcChar8* path = nullptr;
      if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch &&
          FcLangSetHasLang(langs, lang) == FcLangEqual &&
          FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

const std::string& systemChineseFontPath() {
  // Runs once per process. An empty result is kept too, so a font installed later is not noticed.
  static const std::string path = [] {
    std::string p = chineseFontFile();
    if (p.empty()) log::error("no font for Chinese text is installed (fontconfig lang zh-cn)");
    return p;
  }();
  return path;
}

std::string resolveFontPath(std::string_view font) {
  // Keyed by the search paths too: a font may appear when a root is added.
  static std::map<std::string, std::string> cache;
  std::string key(font);
  // With roots a and b, the font Foo gets the key "Foo|a|b".
  for (const std::string& root : fs::searchPaths().roots()) key += "|" + root;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string name(font), found;
  if (!name.empty()) {
    for (const char* ext : {"", ".ttf", ".ttc", ".otf"}) {
      found = resolveResourcePath(name + ext);
      if (!found.empty()) break;
    }
    if (found.empty()) {
      // "fonts/Foo.ttf" becomes the family "Foo". Without a slash, npos + 1 wraps to 0 and the
      // whole name is used; a dot in first place is not taken for an extension.
      std::string family = name.substr(name.find_last_of('/') + 1);
      if (auto dot = family.find_last_of('.'); dot != std::string::npos && dot > 0) family.resize(dot);
      found = systemFontFile(family);
    }
  }
  // An empty name comes straight here and takes the default without a warning.
  if (found.empty()) {
    found = systemChineseFontPath();
    if (!name.empty()) log::warn("font " + name + " not found; using " + found);
  }
  cache.emplace(std::move(key), found);
  return found;
}

}  // namespace engine
