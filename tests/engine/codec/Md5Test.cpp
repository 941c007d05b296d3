/*
 * Checks MD5 against known digests, both through md5Hex() in one call and through an Md5 object
 * fed in pieces and then finished.
 */
#include "engine/codec/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::codec {
namespace {

struct Md5Vector {
  std::string input;
  std::string digest;
};

// RFC 1321 appendix A.5 and the well-known pangram.
const Md5Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
};

TEST(Md5, KnownDigestsAreLowercaseHex) {
  for (const auto& vector : kVectors) EXPECT_EQ(md5Hex(vector.input), vector.digest) << vector.input;
}

TEST(Md5, PiecewiseUpdatesMatchTheWholeInput) {
  const std::string text = kVectors[4].input;
  // The input is 80 bytes and MD5 works on blocks of 64. Splits at 1 and 31 leave a partial block
  // to be filled by the second update, 64 ends exactly on a block, and 79 leaves a single byte.
  for (std::size_t split : {0u, 1u, 31u, 64u, 79u}) {
    Md5 hasher;
    hasher.update(std::string_view(text).substr(0, split));
    hasher.update(std::string_view(text).substr(split));
    EXPECT_EQ(toHex(hasher.finish()), kVectors[4].digest) << "split at " << split;
  }
}

TEST(Md5, HashesBinaryBytesIncludingZero) {
  // The explicit length keeps the bytes after the zero; a hash that stopped there would match that
  // of "a".
  const std::string bytes("a\0b", 3);
  EXPECT_NE(md5Hex(bytes), md5Hex("a"));
  EXPECT_EQ(md5Hex(bytes).size(), 32u);
}

}  // namespace
}  // namespace engine::codec
