#include "engine/codec/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::codec {
namespace {

struct Vector {
  std::string bytes;
  std::string text;
};

// RFC 4648 section 10.
const Vector kRfcVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
  for (const auto& vector : kRfcVectors) {
    EXPECT_EQ(base64Encode(vector.bytes), vector.text);
    EXPECT_EQ(base64Decode(vector.text), vector.bytes) << vector.text;
  }
}

TEST(Base64, RoundTripsEveryByteValueWithoutLineBreaks) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  const std::string text = base64Encode(bytes);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.substr(0, 4), "AAEC");
  EXPECT_EQ(base64Decode(text), bytes);
}

TEST(Base64, RejectsInvalidInput) {
  const std::string invalid[] = {
      "Zg",        // unpadded
      "Zg=",       // length not a multiple of 4
      "Zm9v\n",    // line break
      "Zm9 v",     // space
      "Zm-v",      // URL-safe alphabet
      "Zm_v",      //
      "Z===",      // three padding characters
      "====",      //
      "=Zm9",      // padding first
      "Zg==Zm9v",  // padding before the end
      "Zm=v",      // padding inside a group
      "Zh==",      // non-zero bits under the padding
      "Zm9=",      //
      std::string("Zm9\0", 4),
  };
  for (const auto& text : invalid) EXPECT_FALSE(base64Decode(text).has_value()) << text;
}

}  // namespace
}  // namespace engine::codec
