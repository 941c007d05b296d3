#include "engine/codec/Json.h"

#include <gtest/gtest.h>

#include <string>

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
  for (const auto& text : broken) {
    JsonError error;
    EXPECT_FALSE(parseJson(text, &error).has_value()) << text.substr(0, 20);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_EQ(error.reason.find("hunter2"), std::string::npos) << error.reason;
  }
}

TEST(Json, ReportsWhereDecodingStopped) {
  JsonError error;
  EXPECT_FALSE(parseJson("[1, 2, x]", &error));
  EXPECT_EQ(error.byte, 8u);
}

TEST(Json, DumpsCompactly) {
  const Json value = {{"b", {1, 2}}, {"a", "é"}};
  EXPECT_EQ(dumpJson(value), R"({"a":"é","b":[1,2]})");
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  const Json value = std::string("bad \xff byte");
  std::string text;
  EXPECT_NO_THROW(text = dumpJson(value));
  EXPECT_EQ(text, "\"bad \xEF\xBF\xBD byte\"");
}

}  // namespace
}  // namespace engine::codec
