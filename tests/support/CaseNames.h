#pragma once
// Names of parameterised test cases, so that each test is named by its case
// ("BrokenLayouts/BadJson") and `ctest -R` can pick it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace testsupport {

// Letters and digits of a description, its words joined in CamelCase:
// "plain, just outside the top" -> "PlainJustOutsideTheTop".
inline std::string caseName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStart ? char(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name.empty() ? "Case" : name;
}

// The case's description: its `name`, `what` or `file` field.
struct ByName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    if constexpr (requires { info.param.name; }) {
      return caseName(info.param.name);
    } else if constexpr (requires { info.param.what; }) {
      return caseName(info.param.what);
    } else {
      return caseName(info.param.file);
    }
  }
};

// A lesson case named by its lesson id ("Lesson308").
struct ByLesson {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    if constexpr (std::is_integral_v<Param>) {
      return "Lesson" + std::to_string(info.param);
    } else {
      return "Lesson" + std::to_string(info.param.lesson);
    }
  }
};

}  // namespace testsupport
