/*
 * Chooses a font file for each character and cuts text into runs by that choice. splitRuns asks
 * fontForCodePoint for each code point, which tests the wanted font with glyphUsable and turns to
 * fontconfig only when that fails. Answers stay in a static map, so the search runs once per font
 * and character.
 */
#include "engine/render/text/FontFallback.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

#include "engine/render/text/FontCache.h"
#include "engine/render/text/TextWrap.h"

namespace engine::text {

namespace {

constexpr int kProbeSize = 32;

bool isBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0xA0 || cp < 0x20; }

// Latin letters with marks sit on the baseline (or below it).
bool isAccentedLatinLetter(char32_t cp) {
  // The two code points left out are the multiplication and division signs, which sit inside the
  // range but are not letters.
  return (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) || (cp >= 0x1E00 && cp <= 0x1EFF);
}

std::string findFallback(const std::string& primaryPath, char32_t cp) {
  if (!FcInit()) return {};
  std::string found;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* charset = FcCharSetCreate();
  FcCharSetAddChar(charset, FcChar32(cp));
  FcPatternAddCharSet(pattern, FC_CHARSET, charset);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  // Candidates come sorted by closeness. FcFalse keeps the list untrimmed: trimming drops fonts
  // that claim no new characters, and such claims are what glyphUsable double-checks below.
  if (FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
    for (int i = 0; i < set->nfont && found.empty(); ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      std::string path = reinterpret_cast<const char*>(file);
      if (path == primaryPath) continue;
      TTF_Font* font = openFont(path, kProbeSize);
      if (font && glyphUsable(font, cp)) found = path;
    }
    FcFontSetDestroy(set);
  }
  FcCharSetDestroy(charset);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

bool glyphUsable(TTF_Font* font, char32_t cp) {
  if (!font || !TTF_GlyphIsProvided32(font, Uint32(cp))) return false;
  // A blank has no ink, so it must pass before the empty-box test.
  if (isBlank(cp)) return true;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
  if (maxx <= minx || maxy <= miny) return false;
  // A letter drawn only high above the baseline has lost its base (a broken
  // composite glyph).
  if (isAccentedLatinLetter(cp) && miny > TTF_FontAscent(font) / 4) return false;
  return true;
}

const std::string& fontForCodePoint(const std::string& primaryPath, char32_t cp) {
  static std::map<std::pair<std::string, char32_t>, std::string> cache;
  auto key = std::make_pair(primaryPath, cp);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string chosen = primaryPath;
  if (!glyphUsable(openFont(primaryPath, kProbeSize), cp)) {
    std::string other = findFallback(primaryPath, cp);
    if (!other.empty()) chosen = std::move(other);
  }
  // When no other font helps, the wanted path itself is cached. Map entries do not move, so the
  // returned reference survives later insertions.
  return cache.emplace(std::move(key), std::move(chosen)).first->second;
}

std::vector<TextRun> splitRuns(std::string_view text, const std::string& primaryPath) {
  std::vector<TextRun> runs;
  for (char32_t cp : decodeUtf8(text)) {
    const std::string& path = fontForCodePoint(primaryPath, cp);
    // If only the middle letter of three needs another font, this gives three runs, the first and
    // last with the same path.
    if (runs.empty() || runs.back().fontPath != path) runs.push_back(TextRun{{}, path});
    appendUtf8(runs.back().text, cp);
  }
  return runs;
}

}  // namespace engine::text
