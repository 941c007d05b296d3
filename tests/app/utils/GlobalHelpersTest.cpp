/*
 * Pins down small helpers on Json values, texts and numbers, mainly by what they refuse or leave
 * unchanged.
 */
#include "app/utils/GlobalHelpers.h"

#include <gtest/gtest.h>

namespace {

using engine::codec::Json;

TEST(GlobalHelpers, ClearEmptiesRecordsAndListsOnly) {
  Json record = {{"a", 1}, {"b", Json::array({1, 2})}};
  EXPECT_TRUE(helpers::clear(record).empty());
  Json list = Json::array({1, 2, 3});
  EXPECT_TRUE(helpers::clear(list).empty());
  // A value that is neither record nor list comes back as it was.
  Json number = 7;
  EXPECT_EQ(helpers::clear(number), 7);
}

TEST(GlobalHelpers, HasValueLooksUnderEveryKey) {
  const Json list = Json::array({"LEFT", "RIGHT"});
  const Json record = {{"k", "ENTER"}, {"n", 3}};
  EXPECT_TRUE(helpers::hasValue(list, "RIGHT"));
  EXPECT_TRUE(helpers::hasValue(record, "ENTER"));
  EXPECT_TRUE(helpers::hasValue(record, 3));
  EXPECT_FALSE(helpers::hasValue(list, "UP"));
  // A nested record is not found even when an equal one is searched for; the matches above are all
  // plain values.
  EXPECT_FALSE(helpers::hasValue(Json::array({Json{{"x", 1}}}), Json{{"x", 1}}));
  EXPECT_FALSE(helpers::hasValue(Json(5), 5));
}

TEST(GlobalHelpers, TrimAndRound) {
  EXPECT_EQ(helpers::trim("  a b \t"), "a b");
  EXPECT_EQ(helpers::trim("   "), "");
  // Halves go up, not away from zero: -2.5 gives -2, where std::round would give -3.
  const std::pair<double, double> cases[] = {{2.5, 3}, {2.4, 2}, {-2.5, -2}, {0.5, 1}, {-0.5, 0}, {1.49, 1}};
  for (auto [in, out] : cases) EXPECT_EQ(helpers::round(in), out) << in;
}

TEST(GlobalHelpers, NumbersFromTexts) {
  EXPECT_EQ(helpers::parseNumber("45"), 45);
  EXPECT_EQ(helpers::parseNumber(" -2.5 "), -2.5);
  EXPECT_EQ(helpers::parseNumber("+3"), 3);
  // The whole text must be a plain number, so a numeric prefix as in 1x fails, and so do inf and
  // nan, which strtod would accept.
  for (const char* bad : {"", "abc", "1x", "+-1", "inf", "nan", "--1"}) {
    EXPECT_EQ(helpers::parseNumber(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(helpers::toNumber(Json("0")), 0);
  EXPECT_EQ(helpers::toNumber(Json(1)), 1);
  // A boolean is not taken as 1.
  EXPECT_EQ(helpers::toNumber(Json(true)), std::nullopt);
  EXPECT_EQ(helpers::toNumber(Json()), std::nullopt);
}

}  // namespace
