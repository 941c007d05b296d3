/*
 * Checks how the per-user data and config folders are chosen from HOME and the XDG variables, and
 * how the writable path is set. Returned paths use forward slashes and end in one.
 */
#include "engine/fs/UserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"

namespace engine::fs {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  ~ScopedEnvironment() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  void set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied before setenv() runs, since that call may invalidate the pointer
    // from getenv(). nullopt records a variable that wasn't set at all.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UserFolders, DefaultsFollowXdgThenHome) {
  ScopedEnvironment env;
  env.set("HOME", "/home/kid");
  env.set("XDG_DATA_HOME", "/xdg/data");
  env.set("XDG_CONFIG_HOME", "/xdg/config/");
  EXPECT_EQ(defaultWritablePath(), "/xdg/data/popolo-pinyin/");
  // The slash at the end of XDG_CONFIG_HOME isn't doubled.
  EXPECT_EQ(userConfigFolder(), "/xdg/config/popolo-pinyin/");

  env.set("XDG_DATA_HOME", nullptr);
  // The XDG rules allow absolute paths only, so this value is ignored and the folder under HOME is
  // used.
  env.set("XDG_CONFIG_HOME", "relative/ignored");
  EXPECT_EQ(defaultWritablePath(), "/home/kid/.local/share/popolo-pinyin/");
  EXPECT_EQ(userConfigFolder(), "/home/kid/.config/popolo-pinyin/");
}

TEST(UserFolders, WritablePathIsNormalisedAndCreatedOnDemand) {
  TemporaryFolder temp;
  const std::string wanted = temp / "data/deep";
  std::string windowsStyle = wanted;
  std::replace(windowsStyle.begin(), windowsStyle.end(), '/', '\\');
  setWritablePath(windowsStyle);
  // setWritablePath() only records the path; the first call of writablePath() creates the folder.
  EXPECT_FALSE(isFolder(wanted));
  EXPECT_EQ(writablePath(), wanted + "/");
  EXPECT_TRUE(isFolder(wanted));

  ScopedEnvironment env;
  // Points the default into the temporary folder, because writablePath() creates the folder it
  // returns.
  env.set("XDG_DATA_HOME", (temp / "xdg").c_str());
  setWritablePath("");
  EXPECT_EQ(writablePath(), temp / "xdg/popolo-pinyin/");
  EXPECT_TRUE(isFolder(temp / "xdg/popolo-pinyin"));
}

}  // namespace
}  // namespace engine::fs
