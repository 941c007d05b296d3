/*
 * Checks that atomicReplace() leaves a file with either its whole old content or its whole new
 * content. It writes a temporary file beside the target and renames it over the target, and
 * simulateCrashForTesting() makes it stop at a chosen step so that the state on disk can be
 * examined. A temporary file left by such a stop is cleared by removeStrayTemporaries().
 */
#include "engine/fs/AtomicReplace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"

namespace engine::fs {
namespace {

// Gives the permission bits alone. A file that can't be examined gives 0, which matches no mode
// expected here.
unsigned modeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

// Files in the folder other than the target.
std::vector<std::string> othersBeside(const TemporaryFolder& temp, const std::string& targetName) {
  std::vector<std::string> names;
  for (const auto& entry : listFolder(temp.path()).valueOr({})) {
    if (entry.name != targetName) names.push_back(entry.name);
  }
  return names;
}

class AtomicReplaceTest : public ::testing::Test {
 protected:
  // Clears the crash point even when a test fails, so it can't stop the writes of the next one.
  void TearDown() override { simulateCrashForTesting(std::nullopt); }

  TemporaryFolder temp;
  // Must stay below temp, because members are initialised in order and this one uses it.
  std::string target = temp / "store.json";
};

TEST_F(AtomicReplaceTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
  ASSERT_TRUE(atomicReplace(target, "old content that is longer"));
  // Shorter than the first content, so leftover old bytes would show.
  ASSERT_TRUE(atomicReplace(target, "new"));
  EXPECT_EQ(readFile(target).value(), "new");
  EXPECT_TRUE(othersBeside(temp, "store.json").empty());
}

TEST_F(AtomicReplaceTest, GivesTheFileTheRequestedModeWhateverTheUmask) {
  // A zero umask removes no bits, so the 0600 below has to come from atomicReplace() itself.
  const mode_t oldMask = ::umask(0);
  ASSERT_TRUE(atomicReplace(target, "x", std::filesystem::perms(0600)));
  EXPECT_EQ(modeOf(target), 0600u);
  ASSERT_TRUE(atomicReplace(target, "y", std::filesystem::perms(0644)));
  EXPECT_EQ(modeOf(target), 0644u);
  ::umask(oldMask);
}

TEST_F(AtomicReplaceTest, CreatesMissingFolders) {
  ASSERT_TRUE(atomicReplace(temp / "a/b/c.json", "{}"));
  EXPECT_EQ(readFile(temp / "a/b/c.json").value(), "{}");
}

TEST_F(AtomicReplaceTest, ACrashBeforeTheRenameLeavesTheOldContent) {
  ASSERT_TRUE(atomicReplace(target, "old"));
  for (ReplaceStep step : {ReplaceStep::Writing, ReplaceStep::BeforeRename}) {
    simulateCrashForTesting(step);
    const Status status = atomicReplace(target, "new content", std::filesystem::perms(0600));
    EXPECT_FALSE(status);
    EXPECT_NE(status.error().find("simulated crash"), std::string::npos);
    EXPECT_EQ(readFile(target).value(), "old");

    const auto strays = othersBeside(temp, "store.json");
    ASSERT_EQ(strays.size(), 1u) << "the crashed write leaves its temporary file";
    EXPECT_EQ(modeOf(temp / strays[0]), 0600u) << "private before the rename too";
    const std::string partial = readFile(temp / strays[0]).value();
    // The Writing step stops after 5 of the 11 bytes; at BeforeRename the temporary file is
    // complete.
    EXPECT_EQ(partial, step == ReplaceStep::Writing ? "new c" : "new content");

    // Needed between rounds too, or the second one would find two strays.
    removeStrayTemporaries(target);
    EXPECT_TRUE(othersBeside(temp, "store.json").empty());
  }
}

TEST_F(AtomicReplaceTest, ACrashAfterTheRenameLeavesTheNewContent) {
  ASSERT_TRUE(atomicReplace(target, "old"));
  simulateCrashForTesting(ReplaceStep::BeforeFolderSync);
  // The rename is already done at this step, so a failed status doesn't mean that the old content
  // is still there.
  EXPECT_FALSE(atomicReplace(target, "new"));
  EXPECT_EQ(readFile(target).value(), "new");
}

TEST_F(AtomicReplaceTest, StrayCleanupSparesOtherFiles) {
  ASSERT_TRUE(writeFile(temp / "store.json.tmp-abc123", "stray"));
  ASSERT_TRUE(writeFile(temp / "store.json.tmp-toolong1", "keep"));
  ASSERT_TRUE(writeFile(temp / "other.json.tmp-abc123", "keep"));
  ASSERT_TRUE(writeFile(target, "keep"));
  // Only the target's own name followed by ".tmp-" and six characters goes. "toolong1" has eight,
  // and the other.json file belongs to a different target.
  removeStrayTemporaries(target);
  EXPECT_EQ(othersBeside(temp, "store.json"),
            (std::vector<std::string>{"other.json.tmp-abc123", "store.json.tmp-toolong1"}));
  EXPECT_TRUE(exists(target));
}

TEST_F(AtomicReplaceTest, AFolderThatCannotBeMadeIsAnError) {
  ASSERT_TRUE(writeFile(temp / "plain", "a file, not a folder"));
  const Status status = atomicReplace(temp / "plain/f.json", "x");
  EXPECT_FALSE(status);
  EXPECT_NE(status.error().find("plain"), std::string::npos) << status.error();
  EXPECT_EQ(readFile(temp / "plain").value(), "a file, not a folder");
}

}  // namespace
}  // namespace engine::fs
