/*
 * Tests a key-value store loaded from a JSON file: typed reads with defaults, in-memory overrides,
 * and a printed description that masks secrets. The fixture routes the log into a string and
 * counts entries of warning level and above, so that tests can demand exactly one report, or none,
 * and search it for leaked values. Two further groups need no fixture: the rule that tells a
 * secret key by its name, and the default path taken from the environment.
 */
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"

namespace engine::settings {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown() has to unset it before the members it writes
    // to are destroyed.
    log::setSink([this](log::Level level, std::string_view message) {
      logged += std::string(message) + "\n";
      if (level >= log::Level::Warn) ++problems;
    });
  }
  void TearDown() override { log::setSink({}); }

  fs::TemporaryFolder temp;
  // Built from temp, which therefore has to be declared first.
  std::string path = temp / "settings.json";
  Settings settings;
  std::string logged;
  int problems = 0;
};

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
  // A missing file returns false like a broken one but is an ordinary case: nothing is reported,
  // and reads fall back to the caller's default.
  EXPECT_FALSE(settings.loadFile(path));
  EXPECT_EQ(problems, 0);
  EXPECT_EQ(settings.text(keys::apiHost, "https://fallback"), "https://fallback");
  EXPECT_EQ(settings.number(keys::httpTimeout, 30), 30);
  EXPECT_TRUE(settings.flag("HOT_UPDATE", true));
  EXPECT_EQ(settings.platform(), "windows");
  EXPECT_EQ(settings.describe(), "");
}

TEST_F(SettingsTest, ABrokenFileIsReportedWithoutItsContentsAndIgnored) {
  // Three ways to fail: JSON cut short, valid JSON whose top level is a list instead of an object,
  // and a good object followed by stray text.
  const std::string broken[] = {
      R"({"signSecret": "s3cr3t-value", "apiHost": )",
      R"(["s3cr3t-value"])",
      R"({"signSecret": "s3cr3t-value"} trailing)",
  };
  for (const std::string& content : broken) {
    ASSERT_TRUE(fs::writeFile(path, content));
    // Set again for each content, to show that a failed load also empties the store and does not
    // keep earlier values.
    settings.set("stale", 1);
    logged.clear();
    problems = 0;
    EXPECT_FALSE(settings.loadFile(path));
    EXPECT_EQ(problems, 1) << content;
    EXPECT_NE(logged.find(path), std::string::npos) << logged;
    // The log may name the file but not quote it, since the text around a syntax error can hold a
    // secret.
    EXPECT_EQ(logged.find("s3cr3t"), std::string::npos) << logged;
    EXPECT_FALSE(settings.has("signSecret"));
    EXPECT_FALSE(settings.has("stale")) << "a load replaces every value";
  }
}

TEST_F(SettingsTest, ReadsTypedValuesFromTheFile) {
  ASSERT_TRUE(fs::writeFile(path, R"({
    "apiHost": "https://api.example.test", "httpTimeout": 12.5, "httpConnectTimeout": "4",
    "HOT_UPDATE": true, "SEQUENTIAL_LEARNING": 0, "COURSE_CANSKIP": "true",
    "platform": "mac", "list": [1]
  })"));
  ASSERT_TRUE(settings.loadFile(path));
  EXPECT_EQ(settings.path(), path);
  EXPECT_EQ(settings.text(keys::apiHost), "https://api.example.test");
  EXPECT_EQ(settings.number(keys::httpTimeout), 12.5);
  // Stored as the string "4"; numeric text converts to a number, and below the number 12.5
  // converts to text.
  EXPECT_EQ(settings.number(keys::httpConnectTimeout), 4);
  EXPECT_EQ(settings.text(keys::httpTimeout), "12.5");
  EXPECT_TRUE(settings.flag("HOT_UPDATE"));
  // The default is true, so a false result has to come from the stored 0.
  EXPECT_FALSE(settings.flag("SEQUENTIAL_LEARNING", true));
  EXPECT_TRUE(settings.flag("COURSE_CANSKIP"));
  EXPECT_EQ(settings.text("HOT_UPDATE"), "true");
  EXPECT_EQ(settings.platform(), "mac");

  // Values that do not convert give the default.
  EXPECT_EQ(settings.number(keys::apiHost, -1), -1);
  // Asked with both defaults, because a single call could not tell a returned default from a fixed
  // answer.
  EXPECT_TRUE(settings.flag(keys::apiHost, true));
  EXPECT_FALSE(settings.flag(keys::apiHost, false));
  EXPECT_EQ(settings.text("list", "dflt"), "dflt");
}

TEST_F(SettingsTest, ValuesSetInMemoryOverrideTheFile) {
  ASSERT_TRUE(fs::writeFile(path, R"({"HOT_UPDATE": false})"));
  ASSERT_TRUE(settings.loadFile(path));
  settings.set("HOT_UPDATE", true);
  settings.set(keys::writablePath, "/tmp/elsewhere");
  EXPECT_TRUE(settings.flag("HOT_UPDATE"));
  EXPECT_EQ(settings.text(keys::writablePath), "/tmp/elsewhere");
  // Empties the store altogether: the value from the file does not come back once the override is
  // gone.
  settings.clear();
  EXPECT_FALSE(settings.has("HOT_UPDATE"));
}

TEST_F(SettingsTest, DescribeMasksEverySecret) {
  settings.set(keys::apiHost, "https://api.example.test");
  settings.set(keys::signSecret, "value-one");
  settings.set(keys::smsSignSecret, "value-two");
  settings.set(keys::guestToken, "value-three");
  settings.set("refreshTOKEN", "value-four");
  settings.set("db_Password", "value-five");
  // A number under a secret key is masked as well; the key's name decides, not the type of the
  // value.
  settings.set("clientSecretKey", 12345);
  settings.set("httpTimeout", 30);

  const std::string text = settings.describe();
  for (const char* secret : {"value-one", "value-two", "value-three", "value-four", "value-five", "12345"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  // Strings are printed in JSON form with quotes, while a masked value at the top level is a bare
  // *** without them.
  EXPECT_NE(text.find("apiHost = \"https://api.example.test\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("signSecret = ***\n"), std::string::npos) << text;
  EXPECT_NE(text.find("httpTimeout = 30\n"), std::string::npos) << text;
  EXPECT_EQ(logged, "") << "describing logs nothing by itself";
}

TEST_F(SettingsTest, DescribeMasksSecretsInsideObjectsAndLists) {
  settings.set("account", codec::Json{{"name", "guest"}, {"password", "value-one"}});
  // The object sits inside a list, so masking has to go down through both kinds of container.
  settings.set("mirrors", codec::Json::array({codec::Json{{"host", "a.test"}, {"authToken", "value-two"}}}));

  const std::string text = settings.describe();
  for (const char* secret : {"value-one", "value-two"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
  }
  // Inside a container the mask is a JSON string, hence the quotes around ***, and the harmless
  // "name" next to it stays readable.
  EXPECT_NE(text.find("account = {\"name\":\"guest\",\"password\":\"***\"}\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"host\":\"a.test\""), std::string::npos) << text;
}

TEST(SecretKeys, AreRecognisedByNameInAnyCase) {
  for (const char* key : {"signSecret", "smsSignSecret", "guestToken", "TOKEN", "myPassWord", "secret"}) {
    EXPECT_TRUE(isSecretKey(key)) << key;
  }
  // "tok" shows that a fragment of a telling word is not enough.
  for (const char* key : {"apiHost", "caFile", "platform", "videoUrl", "pageCallScheme", "tok"}) {
    EXPECT_FALSE(isSecretKey(key)) << key;
  }
}

TEST_F(SettingsTest, PlatformFallsBackToWindows) {
  for (const char* name : {"android", "ios", "mac", "windows"}) {
    settings.set(keys::platform, name);
    EXPECT_EQ(settings.platform(), name);
  }
  EXPECT_EQ(problems, 0);

  // Names are compared with their case, so "Android" counts as unknown. Unlike an absent value, an
  // unknown one is reported, once.
  for (const char* name : {"linux", "Android", ""}) {
    // Reset ahead of set(), so the count covers the storing and the reading of the value together.
    problems = 0;
    settings.set(keys::platform, name);
    EXPECT_EQ(settings.platform(), "windows") << name;
    EXPECT_EQ(problems, 1) << name;
  }

  ASSERT_TRUE(fs::writeFile(path, R"({"platform": "beos"})"));
  problems = 0;
  ASSERT_TRUE(settings.loadFile(path));
  EXPECT_EQ(settings.platform(), "windows");
  EXPECT_EQ(problems, 1);
  EXPECT_NE(logged.find("beos"), std::string::npos);
}

TEST(SettingsPath, ComesFromTheEnvironment) {
  auto saved = [](const char* name) {
    const char* value = std::getenv(name);
    // Copied into a string at once, because the pointer from getenv() may stop being valid when
    // the environment is changed below.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto savedSettings = saved("POPOLO_SETTINGS");
  const auto savedConfig = saved("XDG_CONFIG_HOME");

  ::setenv("POPOLO_SETTINGS", "/etc/popolo/custom.json", 1);
  EXPECT_EQ(defaultSettingsPath(), "/etc/popolo/custom.json");
  ::unsetenv("POPOLO_SETTINGS");
  ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  // Consulted only now that the first variable is unset, and extended by a fixed folder and file
  // name.
  EXPECT_EQ(defaultSettingsPath(), "/xdg/config/popolo-pinyin/settings.json");

  // The environment is shared by the whole process, so later tests need the old values back. No
  // else branch is needed here, as this variable was unset above.
  if (savedSettings) ::setenv("POPOLO_SETTINGS", savedSettings->c_str(), 1);
  if (savedConfig) ::setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace engine::settings
