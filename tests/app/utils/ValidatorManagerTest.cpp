#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/mgr/ValidatorManager.h"

namespace {

using engine::codec::Json;
using Text = std::optional<std::string>;

TEST(ValidatorManager, CheckMobileAcceptsOnlyAWholeMainlandNumber) {
  const std::pair<Text, bool> cases[] = {
      {"13812345678", true},
      {"12000000000", true},
      {"19999999999", true},
      {"10812345678", false},     // second digit 0
      {"11812345678", false},     // second digit 1
      {"23812345678", false},     // starts with another digit
      {"1381234567", false},      // 10 digits
      {"138123456789", false},    // 12 digits
      {" 13812345678", false},    // space before
      {"13812345678 ", false},    // space after
      {"13812345678\n", false},   // line end after
      {"a13812345678", false},    // letter before
      {"113812345678", false},    // a valid stretch inside a longer text
      {"1381234567a", false},
      {"１３８１２３４５６７８", false},  // full-width digits
      {"138１２３４５６７８", false},
      {"", false},
      {std::nullopt, false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ValidatorManager::CheckMobile(text), expected) << text.value_or("<absent>");
  }
}

TEST(ValidatorManager, CheckBlankIsTrueOnlyForAbsentOrEmpty) {
  EXPECT_TRUE(ValidatorManager::CheckBlank(std::nullopt));
  EXPECT_TRUE(ValidatorManager::CheckBlank(""));
  EXPECT_FALSE(ValidatorManager::CheckBlank(" "));
  EXPECT_FALSE(ValidatorManager::CheckBlank("0"));
  EXPECT_FALSE(ValidatorManager::CheckBlank("好"));
}

TEST(ValidatorManager, CheckNotBlankCountsBytesAndReadsOnlyNonNegativeNumbersAsMinimum) {
  const std::tuple<Text, Json, bool> cases[] = {
      {"abc", 4, false},
      {"abcd", 4, true},
      {"abcde", 4, true},
      {"", 0, false},
      {std::nullopt, 0, false},
      {"a", -5, true},       // a negative minimum counts as 0
      {"a", "4", true},      // a minimum given as a text counts as 0
      {"a", nullptr, true},  // absent
      {"a", Json::object(), true},
      {"abc", 3.5, false},
      {"你好", 6, true},      // two characters, six bytes
      {"你好", 7, false},
      {"你", 2, true},
      {"１２", 6, true},       // full-width digits are three bytes each
      {"１２", 7, false},
  };
  for (const auto& [text, minimum, expected] : cases) {
    EXPECT_EQ(ValidatorManager::CheckNotBlank(text, minimum), expected)
        << text.value_or("<absent>") << " / " << minimum.dump();
  }
  EXPECT_TRUE(ValidatorManager::CheckNotBlank("a"));
}

TEST(ValidatorManager, CheckNumberIsTrueOnlyForNumbers) {
  const std::pair<Json, bool> cases[] = {
      {5, true},   {-1, true},    {2.5, true},           {"5", false},          {"", false},
      {nullptr, false}, {true, false}, {Json::array({5}), false}, {Json::object(), false}, {"５", false},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(ValidatorManager::CheckNumber(value), expected) << value.dump();
}

}  // namespace
