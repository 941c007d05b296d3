/*
 * Tests the JSON key-value store against real files in a temporary folder. Many tests write
 * through one store and open a second on the same path, so that they see what reached the disk and
 * not what the first still holds in memory. A log sink gathers warnings and errors in `problems`,
 * which shows both that damage is reported and that ordinary use stays quiet. Others plant a file
 * before opening the store, or stop a save at a chosen step to imitate a crash.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/fs/AtomicReplace.h"
#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/fs/UserFolders.h"

namespace engine::storage {
namespace {

// Keeps only the permission bits. A failed stat gives 0, which differs from the 0600 the tests
// expect, so a missing file fails the check.
unsigned modeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Levels below Warn are dropped, so an empty `problems` means no trouble rather than no
    // logging. The text is copied because a view need not outlive the call.
    log::setSink([this](log::Level level, std::string_view message) {
      if (level >= log::Level::Warn) problems.emplace_back(message);
    });
  }
  // Both settings outlast a test: the sink holds `this`, which dies with the fixture, and a crash
  // step left set could break saves in the next test.
  void TearDown() override {
    fs::simulateCrashForTesting(std::nullopt);
    log::setSink({});
  }

  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::listFolder(folder).valueOr({})) names.push_back(entry.name);
    return names;
  }

  // Members are initialised in the order declared: `folder` needs `temp`, and `path` needs
  // `folder`, so these three must not be reordered.
  fs::TemporaryFolder temp;
  std::string folder = temp / "not/yet/made";
  std::string path = folder + "/UserDefault.json";
  std::vector<std::string> problems;
};

TEST_F(KeyValueStoreTest, AMissingFolderIsCreatedAndTheStoreStartsEmpty) {
  KeyValueStore store(path);
  EXPECT_TRUE(fs::isFolder(folder));
  // Opening the store makes the folder but writes no file; that waits for the first set.
  EXPECT_FALSE(store.fileExists());
  EXPECT_EQ(store.path(), path);
  EXPECT_FALSE(store.contains("anything"));
  EXPECT_EQ(store.getString("anything"), "");
  EXPECT_EQ(store.getString("anything", "dflt"), "dflt");
  EXPECT_EQ(store.getInt("anything", 7), 7);
  EXPECT_TRUE(problems.empty());
}

TEST_F(KeyValueStoreTest, EveryTypedValueRoundTripsThroughAReload) {
  {
    KeyValueStore store(path);
    EXPECT_TRUE(store.setString("text", "珀珀 \"quoted\"\n"));
    EXPECT_TRUE(store.setString("empty", ""));
    EXPECT_TRUE(store.setBool("yes", true));
    EXPECT_TRUE(store.setBool("no", false));
    // The smallest value has no positive counterpart, so reading its digits first and negating
    // afterwards would overflow.
    EXPECT_TRUE(store.setInt("big", std::numeric_limits<long long>::min()));
    EXPECT_TRUE(store.setInt("count", 45));
    EXPECT_TRUE(store.setDouble("fraction", 0.1));
    EXPECT_TRUE(store.setDouble("huge", 1e300));
  }
  KeyValueStore reloaded(path);
  EXPECT_EQ(reloaded.getString("text"), "珀珀 \"quoted\"\n");
  EXPECT_TRUE(reloaded.contains("empty"));
  // An empty string counts as a stored value, so the default must not replace it.
  EXPECT_EQ(reloaded.getString("empty", "dflt"), "");
  EXPECT_TRUE(reloaded.getBool("yes"));
  EXPECT_FALSE(reloaded.getBool("no", true));
  EXPECT_EQ(reloaded.getInt("big"), std::numeric_limits<long long>::min());
  EXPECT_EQ(reloaded.getInt("count"), 45);
  // 0.1 has no exact binary form, so strict equality holds only if the file carries enough digits
  // to restore the same double.
  EXPECT_EQ(reloaded.getDouble("fraction"), 0.1);
  EXPECT_EQ(reloaded.getDouble("huge"), 1e300);
  EXPECT_TRUE(problems.empty());
}

TEST_F(KeyValueStoreTest, ALaterSetReplacesTheValueAndItsType) {
  KeyValueStore store(path);
  store.setString("k", "abc");
  store.setInt("k", 3);
  EXPECT_EQ(KeyValueStore(path).getInt("k"), 3);
  EXPECT_EQ(KeyValueStore(path).getString("k"), "3");
}

// One stored value and what each getter makes of it. As the rows show, a string must be a number
// from end to end to read as one, and only "1", "0", "true" and "false" read as bool. Fractions
// are cut toward zero for getInt: 2.75 gives 2 and -2.5 gives -2. Numbers too large for long long,
// such as 1e30, give the default there but still read as double.
struct Conversion {
  const char* json;  // stored value
  std::string asString;
  std::optional<bool> asBool;  // none: the default comes back
  std::optional<long long> asInt;
  std::optional<double> asDouble;
};

const Conversion kConversions[] = {
    {R"("1")", "1", true, 1, 1.0},
    {R"("0")", "0", false, 0, 0.0},
    {R"("true")", "true", true, std::nullopt, std::nullopt},
    {R"("false")", "false", false, std::nullopt, std::nullopt},
    {R"("TRUE")", "TRUE", std::nullopt, std::nullopt, std::nullopt},
    {R"("yes")", "yes", std::nullopt, std::nullopt, std::nullopt},
    {R"("")", "", std::nullopt, std::nullopt, std::nullopt},
    {R"("-12")", "-12", std::nullopt, -12, -12.0},
    {R"("2.75")", "2.75", std::nullopt, 2, 2.75},
    {R"(" 5")", " 5", std::nullopt, std::nullopt, std::nullopt},
    {R"("5abc")", "5abc", std::nullopt, std::nullopt, std::nullopt},
    {R"("1e999")", "1e999", std::nullopt, std::nullopt, std::nullopt},
    {"true", "true", true, 1, 1.0},
    {"false", "false", false, 0, 0.0},
    {"45", "45", true, 45, 45.0},
    {"0", "0", false, 0, 0.0},
    {"45.0", "45", true, 45, 45.0},
    {"-2.5", "-2.5", true, -2, -2.5},
    {"1e30", "1e+30", true, std::nullopt, 1e30},
    {"18446744073709551615", "18446744073709551615", true, std::nullopt, 18446744073709551615.0},
};

TEST_F(KeyValueStoreTest, ValuesReadAsAnotherTypeConvertAsDocumented) {
  std::string file = "{";
  for (std::size_t i = 0; i < std::size(kConversions); ++i) {
    // The JSON text goes in as it stands, and a comma precedes each entry except the first:
    // {"k0":"1","k1":"0" and so on.
    file += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + kConversions[i].json;
  }
  file += R"(,"list":[1],"object":{},"null":null})";
  ASSERT_TRUE(fs::writeFile(path, file));
  KeyValueStore store(path);
  // Had the file been rejected, the store would be empty and the checks below would be comparing
  // defaults.
  ASSERT_TRUE(problems.empty());

  for (std::size_t i = 0; i < std::size(kConversions); ++i) {
    const Conversion& c = kConversions[i];
    const std::string key = std::string("k").append(std::to_string(i));
    EXPECT_EQ(store.getString(key, "dflt"), c.asString) << c.json;
    // Two different defaults tell a converted value from the default.
    EXPECT_EQ(store.getBool(key, false), c.asBool.value_or(false)) << c.json;
    EXPECT_EQ(store.getBool(key, true), c.asBool.value_or(true)) << c.json;
    // Neither -999 nor -0.5 is a result in the table, so a default cannot pass for a converted
    // value.
    EXPECT_EQ(store.getInt(key, -999), c.asInt.value_or(-999)) << c.json;
    EXPECT_EQ(store.getDouble(key, -0.5), c.asDouble.value_or(-0.5)) << c.json;
  }
  // These keys are present, yet their values convert to neither string nor integer, so contains()
  // is true while the getters return the default.
  for (const char* key : {"list", "object", "null"}) {
    EXPECT_TRUE(store.contains(key));
    EXPECT_EQ(store.getString(key, "dflt"), "dflt") << key;
    EXPECT_EQ(store.getInt(key, 9), 9) << key;
  }
}

TEST_F(KeyValueStoreTest, NonFiniteNumbersAreRefused) {
  KeyValueStore store(path);
  // JSON has no notation for NaN or infinity. A refused value is logged and leaves no key behind.
  EXPECT_FALSE(store.setDouble("nan", std::nan("")));
  EXPECT_FALSE(store.setDouble("inf", std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(store.contains("nan"));
  EXPECT_EQ(problems.size(), 2u);
}

TEST_F(KeyValueStoreTest, TheFileIsPrivateToTheUser) {
  // With an empty mask no permission bits are stripped, so the modes found below are the ones the
  // store asked for.
  const mode_t oldMask = ::umask(0);
  ASSERT_TRUE(fs::createFolder(folder));
  ASSERT_TRUE(fs::writeFile(path, R"({"old":1})"));
  ::chmod(path.c_str(), 0644);
  KeyValueStore store(path);
  // The file was just opened up to 0644, so this save has to tighten an existing file, not merely
  // create a private one.
  store.setString("token", "abc");
  EXPECT_EQ(modeOf(path), 0600u);

  // The temporary file is private before the rename too.
  fs::simulateCrashForTesting(fs::ReplaceStep::BeforeRename);
  // The simulated crash leaves the temporary file in the folder, where its mode can be read.
  EXPECT_FALSE(store.setString("token", "def"));
  ::umask(oldMask);
  const auto names = folderNames();
  ASSERT_EQ(names.size(), 2u);
  // Relies on the listing putting "UserDefault.json" ahead of the longer name that begins with it.
  EXPECT_EQ(names[1].rfind("UserDefault.json.tmp-", 0), 0u);
  EXPECT_EQ(modeOf(folder + "/" + names[1]), 0600u);
}

TEST_F(KeyValueStoreTest, ACrashDuringASaveLeavesTheOldOrTheNewContent) {
  struct Case {
    fs::ReplaceStep step;
    std::string expected;
  };
  // The rename is the turning point: stopped before it, the old file is still in place; stopped at
  // the folder sync, which comes after it, the new content already has the name.
  for (const Case& c : {Case{fs::ReplaceStep::Writing, "old"}, Case{fs::ReplaceStep::BeforeRename, "old"},
                        Case{fs::ReplaceStep::BeforeFolderSync, "new"}}) {
    fs::removeFolder(folder);
    {
      KeyValueStore store(path);
      ASSERT_TRUE(store.setString("value", "old"));
      // A second key shows that the whole content survives, not just the value being changed.
      ASSERT_TRUE(store.setInt("other", 1));
      fs::simulateCrashForTesting(c.step);
      store.setString("value", "new");
      fs::simulateCrashForTesting(std::nullopt);
    }
    problems.clear();
    KeyValueStore reloaded(path);
    EXPECT_EQ(reloaded.getString("value"), c.expected) << static_cast<int>(c.step);
    EXPECT_EQ(reloaded.getInt("other"), 1);
    EXPECT_TRUE(problems.empty()) << "nothing broken was read";
    // Opening the store clears the leftovers, as nothing else has touched the folder since the
    // crash.
    EXPECT_EQ(folderNames(), std::vector<std::string>{"UserDefault.json"}) << "stray temporaries removed";
  }
}

TEST_F(KeyValueStoreTest, ATruncatedTemporaryBesideTheFileIsNeverRead) {
  {
    KeyValueStore store(path);
    ASSERT_TRUE(store.setString("value", "old"));
  }
  // The name follows the pattern of the store's own temporaries, and the content breaks off in the
  // middle of a value, as a save cut short would leave it.
  ASSERT_TRUE(fs::writeFile(path + ".tmp-Ab12Cd", R"({"value":"ne)"));
  KeyValueStore reloaded(path);
  EXPECT_EQ(reloaded.getString("value"), "old");
  EXPECT_FALSE(fs::exists(path + ".tmp-Ab12Cd"));
}

TEST_F(KeyValueStoreTest, ACorruptFileIsReportedMovedAsideAndReplacedByAnEmptyStore) {
  // Covers a cut-off object, an empty file, valid JSON that is not an object, and raw bytes. The
  // last needs an explicit length because it starts with a null character, which would otherwise
  // end the string at once.
  const std::string broken[] = {"{\"value\": \"trunc", "", "[1,2]", "\"text\"", std::string("\0\xff\x01", 3)};
  for (const std::string& content : broken) {
    fs::removeFolder(folder);
    ASSERT_TRUE(fs::writeFile(path, content));
    problems.clear();

    KeyValueStore store(path);
    EXPECT_FALSE(store.contains("value"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path), std::string::npos) << problems[0];
    EXPECT_EQ(fs::readFile(path + ".corrupt").value(), content) << "kept for inspection";
    EXPECT_FALSE(fs::exists(path));

    // The store must stay usable after the damage, and this save puts a good file back at the
    // original path.
    ASSERT_TRUE(store.setInt("fresh", 2));
    EXPECT_EQ(KeyValueStore(path).getInt("fresh"), 2);
  }
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsReportedAndSetAside) {
  // Permission bits would not stop a test run as root, but a folder cannot be read as a file by
  // anyone.
  ASSERT_TRUE(fs::createFolder(path));  // a folder where the file should be
  KeyValueStore store(path);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(path), std::string::npos);
  EXPECT_TRUE(fs::isFolder(path + ".corrupt"));
  // A file cannot be renamed over a folder, so this save succeeds only because the folder was
  // moved out of the way.
  EXPECT_TRUE(store.setString("k", "v"));
  EXPECT_EQ(KeyValueStore(path).getString("k"), "v");
}

TEST_F(KeyValueStoreTest, DeletingTheFileForgetsEveryValue) {
  KeyValueStore store(path);
  store.setString("guid", "abc");
  ASSERT_TRUE(store.fileExists());
  EXPECT_TRUE(store.deleteFile());
  EXPECT_FALSE(store.fileExists());
  // The same object is asked, so deleting has to clear the values in memory as well as the file.
  EXPECT_FALSE(store.contains("guid"));
  EXPECT_TRUE(store.deleteFile()) << "a missing file is fine";
  EXPECT_FALSE(KeyValueStore(path).contains("guid"));

  // A save writes out what is in memory; had "guid" lingered there, this one would bring it back
  // to disk.
  store.setString("after", "x");
  EXPECT_EQ(KeyValueStore(path).getString("after"), "x");
  EXPECT_FALSE(KeyValueStore(path).contains("guid"));
}

TEST_F(KeyValueStoreTest, UserDefaultsLiveInTheWritableFolder) {
  fs::setWritablePath(temp / "first");
  KeyValueStore& first = userDefaults();
  EXPECT_EQ(first.path(), temp / "first/UserDefault.json");
  first.setString("k", "one");
  // While the writable path stays the same, repeated calls return the same store.
  EXPECT_EQ(&userDefaults(), &first);

  fs::setWritablePath(temp / "second");
  // The new path takes effect at the next call, which gives a store in the other folder without
  // the earlier values.
  EXPECT_EQ(userDefaults().path(), temp / "second/UserDefault.json");
  EXPECT_FALSE(userDefaults().contains("k"));
  fs::setWritablePath("");
}

}  // namespace
}  // namespace engine::storage
