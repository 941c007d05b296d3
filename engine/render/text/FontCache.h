#pragma once
// Open TrueType fonts by (file, pixel size, outline), shared by all labels.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::text {

// Null after logging once per file when the font cannot be opened.
TTF_Font* openFont(const std::string& path, int pixelSize, int outline = 0);
// Closes every font (before TTF shuts down).
void closeAllFonts();

}  // namespace engine::text
