/*
 * Checks string helpers on UTF-8 text, where the unit of counting differs from function to
 * function. charAt works on bytes, toArray and substr on whole characters, and utf8sub on display
 * columns whose width per Chinese character is an argument. Positions outside the text give an
 * empty result or false instead of an error. The input filters drop characters without reordering
 * the rest, and printf both returns its line and logs it.
 */
#include <gtest/gtest.h>

#include "app/utils/TextHelpers.h"
#include "engine/testing/Capture.h"

namespace {

using Strings = std::vector<std::string>;

TEST(TextHelpers, TokenSplitsAtAnySeparatorTrimsAndDropsEmptyPieces) {
  // Each character of the second argument separates on its own, so ";;" encloses an empty piece,
  // which is dropped like the one after the last comma.
  EXPECT_EQ(helpers::token(" a, b ;;c ,", ",;"), (Strings{"a", "b", "c"}));
  EXPECT_EQ(helpers::token("abc", ","), (Strings{"abc"}));
  EXPECT_EQ(helpers::token("", ","), Strings{});
  EXPECT_EQ(helpers::token(" , \t,", ","), Strings{});
  EXPECT_EQ(helpers::token("声母,韵母", ","), (Strings{"声母", "韵母"}));
}

TEST(TextHelpers, PrefixesSuffixesAndFirstLetters) {
  EXPECT_TRUE(helpers::startsWith("pinyin", "pin"));
  EXPECT_TRUE(helpers::startsWith("pinyin", "yin", 3));
  EXPECT_FALSE(helpers::startsWith("pinyin", "pin", 1));
  // An offset past the end is simply no match, while the empty prefix matches even at offset 3,
  // the end of "pin".
  EXPECT_FALSE(helpers::startsWith("pin", "n", 9));
  EXPECT_TRUE(helpers::startsWith("pin", "", 3));
  EXPECT_TRUE(helpers::endsWith("a_ske.json", "_ske.json"));
  EXPECT_FALSE(helpers::endsWith("json", "_ske.json"));
  // Only the first letter changes, and only if it has a case: digits and Chinese characters come
  // back as they were.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"hello", "Hello", "hello"}, {"Hello", "Hello", "hello"}, {"", "", ""}, {"1a", "1a", "1a"}, {"好", "好", "好"}};
  for (auto [in, upper, lower] : cases) {
    EXPECT_EQ(helpers::title(in), upper);
    EXPECT_EQ(helpers::ltitle(in), lower);
  }
}

TEST(TextHelpers, CharAtCountsNegativePositionsFromTheEnd) {
  // Position -1 is the last byte and -3 the first of "abc"; 3 and -4 each lie one step outside and
  // give an empty string.
  const std::pair<long long, const char*> cases[] = {{0, "a"},  {2, "c"}, {3, ""},    {-1, "c"},
                                                     {-3, "a"}, {-4, ""}, {1000, ""}, {-1000, ""}};
  for (auto [position, expected] : cases) EXPECT_EQ(helpers::charAt("abc", position), expected) << position;
  EXPECT_EQ(helpers::charAt("", -1), "");
  EXPECT_EQ(helpers::charAt("好", -1), "\xBD") << "a byte, not a character";
}

TEST(TextHelpers, IsWhitespaceMeansOnlyBlanksAndTabs) {
  // Empty text is not whitespace, and neither a newline nor a multi-byte blank counts as a blank.
  const std::pair<const char*, bool> cases[] = {{" ", true},    {"\t \t", true}, {"", false},
                                                {" a ", false}, {"\n", false},   {"\xE3\x80\x80", false}};
  for (auto [text, expected] : cases) EXPECT_EQ(helpers::isWhitespace(text), expected) << text;
}

TEST(TextHelpers, PiecesAndStretchesNeverCutACharacter) {
  EXPECT_EQ(helpers::toArray("a登b"), (Strings{"a", "登", "b"}));
  EXPECT_EQ(helpers::toArray("\xF0\x9F\x98\x80!"), (Strings{"\xF0\x9F\x98\x80", "!"}));
  // A lead byte without its continuation bytes is a piece of its own.
  EXPECT_EQ(helpers::toArray("\xE7\x99"
                             "a"),
            (Strings{"\xE7", "\x99", "a"}));

  struct Case {
    std::size_t first, count;
    const char* expected;
  };
  // Counts are in characters. npos means up to the end; adding it to the start would wrap round (2
  // + npos is 1), so the end cannot be taken from a plain sum.
  const Case pieces[] = {{0, 2, "登录"},
                         {1, 2, "录a"},
                         {2, 10, "a成"},
                         {3, 10, "成"},
                         {5, 1, ""},
                         {0, 0, ""},
                         {2, std::string::npos, "a成"}};
  for (const auto& c : pieces) {
    EXPECT_EQ(helpers::substr("登录a成", c.first, c.count), c.expected) << c.first << "+" << c.count;
  }
  // Columns with Chinese characters two wide: one straddling an edge is left out.
  const Case columns[] = {{0, 2, "登"},  {0, 3, "登"}, {0, 5, "登录a"}, {1, 4, "录a"},
                          {2, 3, "录a"}, {5, 2, "成"}, {6, 2, ""}};
  for (const auto& c : columns) {
    EXPECT_EQ(helpers::utf8sub("登录a成", c.first, c.count, 2), c.expected) << c.first << "+" << c.count;
  }
  // Without a width argument each character counts as one column, so this agrees with substr.
  EXPECT_EQ(helpers::utf8sub("登录a成", 1, 2), "录a");
  EXPECT_EQ(helpers::utf8sub("ab", 1, std::string::npos), "b");
}

TEST(TextHelpers, InputFilters) {
  struct Case {
    const char* text;
    const char* digits;
    const char* letters;
    const char* ascii;
  };
  // The filters grow more lenient from left to right: digits, then digits and ASCII letters, then
  // ASCII including punctuation, blanks and tabs.
  const Case cases[] = {
      {"138 0013-8000", "13800138000", "13800138000", "138 0013-8000"},
      {"ab,c!1\t2", "12", "abc12", "ab,c!1\t2"},
      {"手机13a", "13", "13a", "13a"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helpers::onlyInputNumber(c.text), c.digits) << c.text;
    EXPECT_EQ(helpers::filterSpecialChar(c.text), c.letters) << c.text;
    EXPECT_EQ(helpers::limitChar(c.text), c.ascii) << c.text;
  }
  // The length is given explicitly, since a plain literal would end at the zero byte. That byte is
  // ASCII but is dropped as well.
  EXPECT_EQ(helpers::limitChar(std::string("a\0b", 3)), "ab");
}

TEST(TextHelpers, PrintfJoinsByTwoBlanksAndLogs) {
  engine::testing::Capture capture;
  // Json objects appear in compact form, but Json text appears without its quotes, just like an
  // ordinary string.
  EXPECT_EQ(helpers::printf("score", 3, 2.5, true, engine::codec::Json{{"a", 1}}, engine::codec::Json("x")),
            "score  3  2.5  true  {\"a\":1}  x");
  EXPECT_TRUE(capture.logged("score  3  2.5"));
  // An empty first argument still counts as a piece, so its separator remains in front of "b".
  EXPECT_EQ(helpers::printf("", "b"), "  b");
  EXPECT_EQ(helpers::printf(), "");
}

}  // namespace
