/*
 * Checks JSON decoding and encoding, mainly on bad input. parseJson() returns no value on failure
 * and fills a JsonError with a reason and a byte offset, and neither that reason nor the log line
 * may quote the input. Failure logging is a switch that stays set between calls, so the test that
 * turns it on also turns it off.
 */
#include "engine/codec/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::codec {
namespace {

TEST(Json, DecodesWholeValues) {
  auto value = parseJson(R"({"a": [1, 2.5, "x"], "b": true, "c": null})");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)["a"][1], 2.5);
  EXPECT_EQ(parseJson("  42 "), Json(42));
}

TEST(Json, DecodeFailureGivesNoneAndAReasonWithoutTheInput) {
  const std::string broken[] = {
      "", "{", R"({"a":})", "[1,]", "nul", "{} trailing", R"({"secret":"hunter2)", "\"\xff\"",
      std::string(100000, '['),
  };
  // The last input opens 100,000 arrays and closes none, enough to exhaust the stack of a parser
  // that recursed without a limit.
  for (const auto& text : broken) {
    JsonError error;
    EXPECT_FALSE(parseJson(text, &error).has_value()) << text.substr(0, 20);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_EQ(error.reason.find("hunter2"), std::string::npos) << error.reason;
    // The key is withheld as well as the value.
    EXPECT_EQ(error.reason.find("secret"), std::string::npos) << error.reason;
  }
}

// Builds text nested to a chosen depth: nested(2, "[", "1", "]") gives [[1]].
std::string nested(int depth, std::string_view open, std::string_view inner, std::string_view close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Nesting is bounded before parsing; brackets inside strings are text.
TEST(Json, RefusesNestingDeeperThanTheLimit) {
  struct Case {
    std::string name;
    std::string text;
    bool accepted;
  } cases[] = {
      {"arrays at the limit", nested(kMaxJsonDepth, "[", "1", "]"), true},
      {"arrays one deeper", nested(kMaxJsonDepth + 1, "[", "1", "]"), false},
      {"objects at the limit", nested(kMaxJsonDepth, "{\"a\":", "1", "}"), true},
      {"objects one deeper", nested(kMaxJsonDepth + 1, "{\"a\":", "1", "}"), false},
      {"msg 100,000 deep", "{\"code\":0,\"msg\":" + nested(100000, "[", "", "]") + "}", false},
      {"brackets in a string", "[\"" + std::string(1000, '[') + "\"]", true},
      {"escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
  };
  // In the last case a scanner that took the escaped quote for the end of the string would count
  // the braces after it as nesting.
  for (const auto& c : cases) {
    JsonError error;
    EXPECT_EQ(parseJson(c.text, &error).has_value(), c.accepted) << c.name;
    if (!c.accepted) {
      // Any parse failure gives no value, so the reason is checked to make sure that the depth
      // limit refused the text.
      EXPECT_NE(error.reason.find("nested deeper"), std::string::npos) << c.name << ": " << error.reason;
    }
  }
}

TEST(Json, ReportsWhereDecodingStopped) {
  JsonError error;
  EXPECT_FALSE(parseJson("[1, 2, x]", &error));
  // Bytes are counted from 1: the x is at index 7, which makes it the eighth byte.
  EXPECT_EQ(error.byte, 8u);
}

// Failure logging: one line per failure while on, with the offset and the
// reason but never the text; nothing while off or for good JSON.
TEST(Json, LogsFailuresOnlyWhenAskedAndNeverTheInput) {
  struct Case {
    bool on;
    std::string text;
    std::size_t lines;
  } cases[] = {
      {false, R"({"secret":"hunter2)", 0},
      {true, R"({"secret":"hunter2)", 1},
      {true, R"({"secret": hunter2})", 1},
      {true, "hunter2", 1},
      {true, R"({"secret":"hunter2"})", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<log::Level, std::string>> lines;
    log::setSink([&](log::Level level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    setLogJsonFailures(c.on);
    JsonError error;
    const bool parsed = parseJson(c.text, &error).has_value();
    // Switched off, and the sink removed, before any assertion: a failing ASSERT leaves the test
    // at once, and later tests would inherit both.
    setLogJsonFailures(false);
    log::setSink({});
    ASSERT_EQ(lines.size(), c.lines) << c.text;
    // No log line means good JSON only while logging is on. The first row is broken text with
    // logging off, so it logs nothing and still must not parse.
    EXPECT_EQ(parsed, c.lines == 0 && c.on) << c.text;
    for (const auto& [level, text] : lines) {
      EXPECT_EQ(level, log::Level::Warn);
      // The line carries the same offset and reason that the caller gets in JsonError.
      EXPECT_NE(text.find("at byte " + std::to_string(error.byte)), std::string::npos) << text;
      EXPECT_NE(text.find(error.reason), std::string::npos) << text;
      EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
      EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    }
  }
  EXPECT_FALSE(logsJsonFailures());
}

TEST(Json, DumpsCompactly) {
  const Json value = {{"b", {1, 2}}, {"a", "é"}};
  EXPECT_EQ(dumpJson(value), R"({"a":"é","b":[1,2]})");
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  const Json value = std::string("bad \xff byte");
  std::string text;
  EXPECT_NO_THROW(text = dumpJson(value));
  // The byte 0xff can't occur in UTF-8, so it is replaced by U+FFFD, which is EF BF BD in UTF-8.
  EXPECT_EQ(text, "\"bad \xEF\xBF\xBD byte\"");
}

}  // namespace
}  // namespace engine::codec
