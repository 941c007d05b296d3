/*
 * Breaks UTF-8 text into lines and converts between UTF-8 and code points. wrapText cuts the text
 * into paragraphs, decodes each one, and wrapParagraph fills lines greedily with the pieces from
 * tokenize. Widths come only from the caller's measure function, which gets each candidate line
 * encoded back to UTF-8.
 */
#include "engine/render/text/TextWrap.h"

namespace engine::text {

namespace {

bool isSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Characters that must not begin a line.
bool isClosing(char32_t cp) {
  static constexpr std::u32string_view set = U"，。、！？；：）》」』】〕〉”’…,.!?;:)]}%";
  return set.find(cp) != std::u32string_view::npos;
}

// Characters that must not end a line.
bool isOpening(char32_t cp) {
  static constexpr std::u32string_view set = U"（《「『【〔〈“‘";
  return set.find(cp) != std::u32string_view::npos;
}

std::string encode(const std::u32string& cps) {
  std::string s;
  for (char32_t c : cps) appendUtf8(s, c);
  return s;
}

// Pieces that wrapping keeps whole: a word, a run of spaces, one CJK character
// (with any closing punctuation after it and opening punctuation before it).
std::vector<std::u32string> tokenize(const std::vector<char32_t>& cps) {
  std::vector<std::u32string> tokens;
  std::u32string word;
  auto flushWord = [&] {
    if (!word.empty()) tokens.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < cps.size(); ++i) {
    char32_t cp = cps[i];
    if (isSpace(cp)) {
      flushWord();
      if (!tokens.empty() && !tokens.back().empty() && isSpace(tokens.back().back()))
        tokens.back() += cp;
      else
        tokens.push_back(std::u32string(1, cp));
    } else if (isCjk(cp) || isClosing(cp) || isOpening(cp)) {
      // At the very start of a paragraph there is nothing to join, so the mark falls through and
      // becomes a token itself.
      if (isClosing(cp) && (!word.empty() || !tokens.empty())) {
        // Stays with what comes before it.
        if (!word.empty()) word += cp;
        else tokens.back() += cp;
        continue;
      }
      flushWord();
      // An opening bracket, a second one and a CJK character after them thus form one token, and
      // closing marks that follow are added to it by the branch above.
      std::u32string t(1, cp);
      // Opening punctuation joins the character after it.
      while (isOpening(t.back()) && i + 1 < cps.size() && !isSpace(cps[i + 1])) t += cps[++i];
      tokens.push_back(std::move(t));
    } else {
      // A word can end in a CJK mark it has absorbed, and a break is allowed there: "ab，cd" gives
      // "ab，" and "cd". An ASCII comma is not CJK, so "1,000" stays whole.
      if (!word.empty() && isCjk(word.back())) flushWord();
      word += cp;
    }
  }
  flushWord();
  return tokens;
}

void wrapParagraph(const std::vector<char32_t>& cps, float maxWidth, const MeasureFn& measure,
                   std::vector<std::string>& lines) {
  // Remembered so that an empty paragraph still yields one empty line at the end.
  const std::size_t first = lines.size();
  std::u32string line;
  auto fits = [&](const std::u32string& s) { return measure(encode(s)) <= maxWidth; };
  auto endLine = [&] {
    while (!line.empty() && isSpace(line.back())) line.pop_back();
    lines.push_back(encode(line));
    line.clear();
  };
  for (std::u32string& token : tokenize(cps)) {
    // At 10 pixels a character and a width of 25, "ab cd" takes "ab" (20), finds the space too
    // wide (30) and ends the line, then starts the next with "cd".
    if (fits(line + token)) {
      line += token;
      continue;
    }
    if (isSpace(token.front())) {  // a wrap point: the spaces go
      if (!line.empty()) endLine();
      continue;
    }
    if (!line.empty()) endLine();
    if (fits(token)) {
      line = std::move(token);
      continue;
    }
    // Too wide for a line of its own: cut between characters.
    for (char32_t cp : token) {
      // The test for an empty line lets a character wider than maxWidth stand alone, so no empty
      // line is put out before it.
      if (!line.empty() && !fits(line + cp)) endLine();
      line += cp;
    }
  }
  if (!line.empty() || lines.size() == first) endLine();
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The high bits of the first byte give the length; 0 marks a byte that cannot start a
    // character.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the first byte, 0x0F for three bytes. E4 B8 AD gives 4,
    // then 0x138, then 0x4E2D.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character right after a broken one is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// The reverse of decodeUtf8 for valid text. A byte that was replaced by U+FFFD comes back as the
// three bytes EF BF BD.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

bool isCjk(char32_t cp) {
  // Besides Han characters, the ranges take in kana, Hangul syllables, CJK punctuation and
  // full-width forms, so lines may break between those too.
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::vector<std::string> wrapText(std::string_view text, float maxWidth, const MeasureFn& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Without a width limit the bytes are copied unchanged: measure is not called and invalid
    // bytes are not replaced.
    if (maxWidth <= 0.f)
      lines.emplace_back(para);
    else
      wrapParagraph(decodeUtf8(para), maxWidth, measure, lines);
    // The check comes after the paragraph is added, so "a\n" gives "a" and an empty line, and
    // empty text gives one empty line.
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine::text
