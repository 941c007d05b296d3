#pragma once
// Line breaking of UTF-8 text for labels.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// Width of a piece of text in pixels.
using MeasureFn = std::function<float(std::string_view)>;

// Splits at '\n'; with maxWidth > 0 also wraps: between words of Latin text
// (a word wider than the line is cut between characters) and between any two
// CJK characters. Closing punctuation never starts a line and opening
// punctuation never ends one. Spaces at a wrap point are dropped.
std::vector<std::string> wrapText(std::string_view text, float maxWidth, const MeasureFn& measure);

// Code points of UTF-8 text (invalid bytes become U+FFFD).
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
bool isCjk(char32_t cp);

}  // namespace engine::text
