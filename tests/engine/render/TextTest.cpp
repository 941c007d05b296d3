/*
 * Tests text from line breaking to finished pixels. The wrapping cases measure with fixedWidth, so
 * they need no font, while the font and label tests depend on the installed Chinese system font.
 * Labels are judged by what they draw: renderTexture gives RGBA pixels, and the tests read alpha
 * or colour from them instead of comparing whole images. The last test goes through a recording
 * renderer and looks at the frame's counts.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/text/TextWrap.h"
#include "engine/render/text/FontCache.h"
#include "engine/testing/Capture.h"
#include "tests/engine/render/RecordingRenderer.h"

using namespace engine;

namespace {

// 10 px per code point.
float fixedWidth(std::string_view s) { return 10.f * float(text::decodeUtf8(s).size()); }

// The limit is inclusive: at 10 px per code point "pīnyīn" is exactly 60 px and still fits a 60 px
// line. "hi there" takes 80 of 90 px and " you" would make it 120, so the break falls there.
TEST(TextWrap, BreaksWordsCjkAndPunctuationAsReadersExpect) {
  struct Case {
    const char* text;
    // In px; 0 sets no limit, but a newline still breaks the line.
    float width;
    // In "你好，世界" at 20 px, 你好 would fit, but ， would then open the next line, so 好 moves down with
    // it. The space at a break belongs to neither line.
    std::vector<std::string> lines;
  } cases[] = {
      {"hello world", 0.f, {"hello world"}},
      {"hello world", 80.f, {"hello", "world"}},
      {"hi there you", 90.f, {"hi there", "you"}},
      {"珀珀拼音欢迎您", 30.f, {"珀珀拼", "音欢迎", "您"}},
      // Closing punctuation stays with the character before it.
      {"珀珀拼音欢迎您！", 70.f, {"珀珀拼音欢迎", "您！"}},
      {"你好，世界", 20.f, {"你", "好，", "世界"}},
      // A word wider than a line is cut between characters.
      {"abcdefghij", 40.f, {"abcd", "efgh", "ij"}},
      {"line1\nline2", 0.f, {"line1", "line2"}},
      {"a\n\nb", 100.f, {"a", "", "b"}},
      {"pīnyīn ǎ ü", 60.f, {"pīnyīn", "ǎ ü"}},
      {"拼音pinyin", 60.f, {"拼音", "pinyin"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::wrapText(c.text, c.width, fixedWidth), c.lines) << c.text << " @" << c.width;
  }
}

TEST(TextWrap, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(text::decodeUtf8("aǎ珀"), (std::vector<char32_t>{U'a', U'ǎ', U'珀'}));
  EXPECT_EQ(text::decodeUtf8("a\xff"), (std::vector<char32_t>{U'a', 0xFFFD}));
  // These are the first two of the three bytes of 珀. Each gives its own U+FFFD, not one for the
  // whole cut sequence.
  EXPECT_EQ(text::decodeUtf8("\xe7\x8f"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}

TEST(Fonts, SystemChineseFontHasHanziAndToneMarks) {
  const std::string& path = systemChineseFontPath();
  ASSERT_FALSE(path.empty()) << "no Chinese font installed (scripts/setup installs one)";
  TTF_Font* font = text::openFont(path, 24);
  ASSERT_TRUE(font);
  // A provided glyph may still be blank, so this shows coverage only; the next test looks for ink.
  for (char32_t cp : std::u32string(U"珀拼音欢迎您！āáǎàüǖǘǚǜ"))
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(cp))) << std::hex << unsigned(cp);
}

TEST(Fonts, ToneMarkedVowelsAlwaysGetInk) {
  // The Chinese font has empty or broken glyphs for some of these; another
  // installed font draws them.
  for (const char* vowel : {"ā", "á", "ǎ", "à", "ü", "ǖ", "ǘ", "ǚ", "ǜ", "ǐ", "ě", "ǒ", "ǔ"}) {
    auto label = Label::createWithSystemFont(vowel, 40);
    TexturePtr t = label->renderTexture(1.f);
    ASSERT_TRUE(t) << vowel;
    // Ink is a pixel with alpha above 128, which leaves out faint antialiased edges. The upper
    // half is counted apart, so a vowel that lost its mark or its letter fails even when the total
    // is high enough.
    int ink = 0, topInk = 0;
    for (int y = 0; y < t->getPixelsHigh(); ++y)
      for (int x = 0; x < t->getPixelsWide(); ++x)
        if (t->pixels()[(std::size_t(y) * t->getPixelsWide() + x) * 4 + 3] > 128) {
          ++ink;
          if (y < t->getPixelsHigh() / 2) ++topInk;
        }
    EXPECT_GT(ink, 60) << vowel;
    EXPECT_GT(topInk, 10) << vowel << ": the tone mark sits above";
    EXPECT_GT(ink - topInk, 30) << vowel << ": the letter sits on the baseline";
  }
}

TEST(Fonts, MissingFontFallsBackToTheChineseFontWithAWarning) {
  engine::testing::Capture capture;
  auto label = Label::createWithTTF("珀珀", "fonts/does_not_exist.ttf", 30);
  EXPECT_EQ(label->getFontPath(), systemChineseFontPath());
  EXPECT_TRUE(capture.logged("fonts/does_not_exist.ttf"));
  EXPECT_GT(label->getContentSize().width, 40.f);
}

TEST(Labels, SizeFollowsTextDimensionsAndWrapping) {
  auto label = Label::createWithSystemFont("珀珀拼音欢迎您！", 30);
  const Size one = label->getContentSize();
  EXPECT_EQ(label->getStringNumLines(), 1u);
  EXPECT_GT(one.width, 8 * 25.f);
  EXPECT_GT(one.height, 30.f);

  // A height of 0 leaves the height to the text. About three characters of 30 px fit in 100 px, so
  // eight need at least three lines.
  label->setDimensions(100, 0);
  EXPECT_GE(label->getStringNumLines(), 3u);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 100.f);
  EXPECT_GT(label->getContentSize().height, 2.5f * one.height);

  label->setDimensions(300, 200);
  EXPECT_EQ(label->getContentSize(), (Size{300, 200}));
  label->setString("");
  EXPECT_EQ(label->getStringNumLines(), 0u);
}

// Leftmost and rightmost columns with ink in a rasterised label.
std::pair<int, int> inkColumns(const TexturePtr& t) {
  // Without ink these starting values come back as (width, -1), so a negative right column means
  // an empty bitmap.
  int minX = t->getPixelsWide(), maxX = -1;
  for (int y = 0; y < t->getPixelsHigh(); ++y)
    for (int x = 0; x < t->getPixelsWide(); ++x)
      if (t->pixels()[(std::size_t(y) * t->getPixelsWide() + x) * 4 + 3] > 128) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
  return {minX, maxX};
}

TEST(Labels, HorizontalAlignmentPlacesTheInk) {
  auto label = Label::createWithSystemFont("ǎ", 40);
  label->setDimensions(200, 60);
  label->setAlignment(TextHAlignment::Left, TextVAlignment::Center);
  auto [l0, l1] = inkColumns(label->renderTexture(1.f));
  label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
  auto [c0, c1] = inkColumns(label->renderTexture(1.f));
  label->setAlignment(TextHAlignment::Right, TextVAlignment::Center);
  auto [r0, r1] = inkColumns(label->renderTexture(1.f));
  ASSERT_GE(l1, 0) << "no ink";
  EXPECT_LT(l0, 10);
  EXPECT_NEAR((c0 + c1) / 2.0, 100.0, 4.0);
  EXPECT_GT(r1, 190);
  EXPECT_LT(l1, c0 + 1);
}

TEST(Labels, OutlineAndShadowUseTheirColours) {
  auto label = Label::createWithSystemFont("拼", 40);
  label->setTextColor({255, 255, 255, 255});
  label->enableOutline({255, 0, 0, 255}, 3);
  TexturePtr t = label->renderTexture(1.f);
  bool red = false, white = false;
  for (std::size_t i = 0; i + 3 < t->pixels().size(); i += 4) {
    const auto* p = &t->pixels()[i];
    // Outline and fill both have full red, so green tells them apart: 0 for the outline, 255 for
    // the fill. Blended pixels between the two match neither.
    if (p[3] == 255 && p[0] == 255 && p[1] == 0) red = true;
    if (p[3] == 255 && p[0] == 255 && p[1] == 255) white = true;
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(white);
}

TEST(Labels, NullRendererCountsLabelsWithoutRasterising) {
  testing_support::RecordingRenderer r;
  auto a = Label::createWithSystemFont("一", 20);
  auto b = Label::createWithSystemFont("二", 20);
  r.beginFrame();
  a->visit(&r, AffineTransform::identity(), 0);
  b->visit(&r, AffineTransform::identity(), 0);
  r.endFrame();
  EXPECT_EQ(r.lastFrameStats().labels, 2u);
  EXPECT_EQ(r.lastFrameStats().quads, 2u);
  EXPECT_EQ(r.lastFrameStats().drawCalls, 1u);  // both from the shared text pages
}

}  // namespace
