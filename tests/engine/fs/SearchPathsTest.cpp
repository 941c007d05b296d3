/*
 * Checks how a relative key becomes a full path by trying a list of root folders in order. Hits
 * are cached and misses aren't. Changing the list drops the cache, but changes on disk don't, so
 * code that alters files under the roots has to call purgeCache(). The last test covers the
 * separate check that a key stays inside its folder.
 */
#include "engine/fs/SearchPaths.h"

#include <gtest/gtest.h>

#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"

namespace engine::fs {
namespace {

class SearchPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp.path().empty());
    // Both roots are written in the normalised form, with a closing slash, so tests can compare
    // them with the reported root and append keys directly.
    first = temp / "update/";
    second = temp / "res/";
    ASSERT_TRUE(createFolder(first));
    ASSERT_TRUE(createFolder(second));
    paths.set({first, second});
  }

  TemporaryFolder temp;
  std::string first;
  std::string second;
  SearchPaths paths;
};

TEST_F(SearchPathsTest, FirstRootHoldingTheKeyWins) {
  ASSERT_TRUE(writeFile(second + "a/only-packaged.json", "p"));
  ASSERT_TRUE(writeFile(first + "both.json", "u"));
  ASSERT_TRUE(writeFile(second + "both.json", "p"));

  auto packaged = paths.resolve("a/only-packaged.json");
  ASSERT_TRUE(packaged);
  EXPECT_EQ(packaged->fullPath, second + "a/only-packaged.json");
  EXPECT_EQ(packaged->root, second);

  auto both = paths.resolve("both.json");
  ASSERT_TRUE(both);
  EXPECT_EQ(both->root, first);

  // The root is already in the list, so prepend() moves it to the front instead of listing it
  // twice.
  paths.prepend(second);
  EXPECT_EQ(paths.roots(), (std::vector<std::string>{second, first}));
  EXPECT_EQ(paths.resolve("both.json")->root, second);

  EXPECT_FALSE(paths.resolve("missing.json"));
  EXPECT_FALSE(paths.resolve(""));
  EXPECT_EQ(paths.fullPathFor("missing.json"), "");
}

TEST_F(SearchPathsTest, CachedHitsLastUntilPurged) {
  ASSERT_TRUE(writeFile(first + "x.json", "u"));
  ASSERT_TRUE(writeFile(second + "x.json", "p"));
  ASSERT_EQ(paths.resolve("x.json")->root, first);

  ASSERT_TRUE(removeFolder(first));
  // The file no longer exists, so a cached result is no proof that the path can still be opened.
  EXPECT_EQ(paths.resolve("x.json")->root, first) << "a hit stays cached";
  paths.purgeCache();
  EXPECT_EQ(paths.resolve("x.json")->root, second);
}

TEST_F(SearchPathsTest, MissesAreNotCached) {
  EXPECT_FALSE(paths.resolve("late.json"));
  // The file appears after a failed lookup and is found with no purge in between.
  ASSERT_TRUE(writeFile(second + "late.json", "p"));
  EXPECT_EQ(paths.resolve("late.json")->root, second);
}

TEST_F(SearchPathsTest, ChangingTheListPurgesTheCache) {
  ASSERT_TRUE(writeFile(first + "x.json", "u"));
  ASSERT_TRUE(writeFile(second + "x.json", "p"));
  ASSERT_EQ(paths.resolve("x.json")->root, first);
  paths.set({second, first});
  // Without the purge inside set(), the cached hit in the first root would still be returned.
  EXPECT_EQ(paths.resolve("x.json")->root, second);
}

TEST_F(SearchPathsTest, AbsoluteKeysPassThrough) {
  ASSERT_TRUE(writeFile(temp / "elsewhere.json", "e"));
  // An absolute key is looked up directly, so no root is reported, but the file must still exist.
  auto found = paths.resolve(temp / "elsewhere.json");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->fullPath, temp / "elsewhere.json");
  EXPECT_EQ(found->root, "");
  EXPECT_FALSE(paths.resolve(temp / "absent.json"));
}

TEST_F(SearchPathsTest, RootsAreNormalisedAndListedOnce) {
  SearchPaths list;
  // Backslashes become slashes and a closing slash is added before duplicates are compared, so
  // "res" and "res/" count as one root.
  list.set({"C:\\data\\URes", "res", "res/", ""});
  list.add("res");
  list.add("extra\\");
  EXPECT_EQ(list.roots(), (std::vector<std::string>{"C:/data/URes/", "res/", "", "extra/"}));
}

TEST_F(SearchPathsTest, KeysMayUseBackslashes) {
  ASSERT_TRUE(writeFile(second + "a/b.json", "p"));
  auto found = paths.resolve("a\\b.json");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->fullPath, second + "a/b.json");
}

TEST(ContainedRelativePath, RefusesKeysThatLeaveTheFolder) {
  // Two dots are refused only as a whole path segment, so "c..d.png" passes.
  for (const char* good : {"a.json", "res/a.json", "game64.zip", "a/b/c..d.png"}) {
    EXPECT_TRUE(isContainedRelativePath(good)) << good;
  }
  // The rule is stricter than staying inside: "./a", "a//b" and "a/" don't leave the folder but
  // are refused as well.
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a/..", "./a", "a//b", "a/", "a\\..\\b"}) {
    EXPECT_FALSE(isContainedRelativePath(bad)) << bad;
  }
}

}  // namespace
}  // namespace engine::fs
