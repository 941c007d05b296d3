/*
 * Pins down how versions are compared, which manifest texts are accepted and how package files are
 * named, without a server or a configured updater. The parser reports through its result: a
 * refused text leaves `manifest` empty, and a refused key also gives an `error` text. Bad inputs
 * sit in tables, and a failure prints the input that caused it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/utils/UpdateManifest.h"

namespace Updater {
namespace {

// The answer is true when `mine` is older. 1.0.9 is older than 1.0.10 because 9 < 10, though as
// text it would sort after it. A fourth component is ignored, and a version with too few or
// non-numeric components never counts as older here.
TEST(CheckVersion, ComparesTheFirstThreeComponentsAsNumbers) {
  struct Case {
    const char* mine;
    const char* server;
    bool older;
  };
  const Case cases[] = {
      {"1.0.9", "1.0.10", true},  {"1.0.10", "1.0.9", false}, {"1.2.3", "1.2.3", false},
      {"1.9.9", "2.0.0", true},   {"2.0.0", "1.9.9", false},  {"1.0.0", "1.0.0.5", false},
      {"1.0.0.9", "1.0.1", true}, {"0.10.0", "0.9.99", false}, {"1.0", "1.0.1", false},
      {"1.0.0", "x.0.1", false},  {"", "1.0.0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkVersion(c.mine, c.server), c.older) << c.mine << " vs " << c.server;
  }
}

// The entry is valid apart from the key, so the key alone decides. It is pasted in without
// escaping: the literal "a\\\\b" is a\\b in the JSON and a\b once parsed.
std::string manifestWithKey(const std::string& key) {
  return R"({"EngineVersion":"1.0.0","GameVersion":"1.0.1","packages":["game"],"asserts":{")" + key +
         R"(":["0123456789abcdef0123456789abcdef",3]}})";
}

TEST(ParseManifest, RefusesKeysThatWouldLeaveTheFolder) {
  const char* keys[] = {"/etc/passwd", "../x",  "a/../b", "a/..",    "a\\\\b", "C:/x", "c:x",
                        "a//b",        "a/",    "",       "./a",     "a/./b",  "..",   "a..b"};
  for (const char* key : keys) {
    const ManifestResult result = parseManifest(manifestWithKey(key));
    EXPECT_FALSE(result.manifest) << key;
    EXPECT_FALSE(result.error.empty()) << key;
  }
  // A plain nested key passes in the same text, which shows that the refusals above come from the
  // keys.
  EXPECT_TRUE(parseManifest(manifestWithKey("sound/tone/a1.ogg")).manifest);
}

TEST(ParseManifest, RefusesWhatIsNotAWholeManifest) {
  const char* texts[] = {
      "",
      "[]",
      "\"1.0.0\"",
      "{",
      R"({"GameVersion":"1.0.0"})",
      R"({"EngineVersion":"1.0.0"})",
      R"({"EngineVersion":1,"GameVersion":"1.0.0"})",
      R"({"EngineVersion":"1.0","GameVersion":"1.0.0"})",
      R"({"EngineVersion":"1.0.0","GameVersion":"1.0.0","packages":"game"})",
      R"({"EngineVersion":"1.0.0","GameVersion":"1.0.0","packages":["../game"]})",
      R"({"EngineVersion":"1.0.0","GameVersion":"1.0.0","asserts":[]})",
      R"({"EngineVersion":"1.0.0","GameVersion":"1.0.0","asserts":{"a":["0123456789abcdef0123456789abcdef"]}})",
      R"({"EngineVersion":"1.0.0","GameVersion":"1.0.0","asserts":{"a":["0123456789abcdef0123456789abcdef",-1]}})",
      R"({"EngineVersion":"1.0.0","GameVersion":"1.0.0","asserts":{"a":["xyz",1]}})",
  };
  // Apart from the first few, each text has a single defect, such as a two-part version, a package
  // name with a path, or an entry with no size, a negative size or a short digest.
  for (const char* text : texts) EXPECT_FALSE(parseManifest(text).manifest) << text;
}

TEST(ParseManifest, ReadsVersionsPackagesAndEntries) {
  const ManifestResult result = parseManifest(
      R"({"EngineVersion":"1.2.3","GameVersion":"1.2.10","packages":["game"],
          "asserts":{"game64.zip":["0123456789ABCDEF0123456789ABCDEF",42],"a/b.png":["ffffffffffffffffffffffffffffffff",0]}})");
  ASSERT_TRUE(result.manifest) << result.error;
  const Manifest& m = *result.manifest;
  EXPECT_EQ(m.engineVersion, "1.2.3");
  EXPECT_EQ(m.gameVersion, "1.2.10");
  EXPECT_EQ(m.packages, std::vector<std::string>{"game"});
  ASSERT_EQ(m.files.size(), 2u);
  // The digest was given in capitals and comes back in lower case.
  EXPECT_EQ(m.files.at("game64.zip").md5, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(m.files.at("game64.zip").size, 42u);
  // Size 0 is a valid entry, not a missing one.
  EXPECT_EQ(m.files.at("a/b.png").size, 0u);
}

TEST(PackageFileName, AddsTheWordSize) {
  EXPECT_EQ(packageFileName("game", "32"), "game32.zip");
  // Without a word size the name follows the running build: 8-byte pointers give game64.zip.
  EXPECT_EQ(packageFileName("game"), "game" + std::string(sizeof(void*) == 8 ? "64" : "32") + ".zip");
}

}  // namespace
}  // namespace Updater
