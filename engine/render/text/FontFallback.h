#pragma once
// Per-character font fallback. Some fonts claim glyphs they cannot draw (the
// common Chinese system font has empty or broken tone-marked vowels such as
// ǎ ǐ ǘ); such characters, and those a font lacks, are drawn with another
// installed font that has a usable glyph (found through fontconfig).
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::text {

struct TextRun {
  std::string text;
  std::string fontPath;
};

// The font that draws `cp` when `primaryPath` is wanted (cached).
const std::string& fontForCodePoint(const std::string& primaryPath, char32_t cp);
// Consecutive characters drawn by the same font.
std::vector<TextRun> splitRuns(std::string_view text, const std::string& primaryPath);
// Whether a font can draw the character (exposed for tests).
bool glyphUsable(TTF_Font* font, char32_t cp);

}  // namespace engine::text
