// The binary run headless with HOT_UPDATE on against a fake HTTPS update
// server: a newer manifest is downloaded and swapped in before the home
// screen; a manifest whose file key would leave the folder is refused, and
// the run still reaches the home screen.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "AppRunFixture.h"
#include "engine/codec/Md5.h"

namespace e2e {
namespace {

using engine::codec::Json;
using ::testing::HasSubstr;

constexpr const char* kNewFile = "e2e/update-note.txt";
constexpr const char* kNewContent = "a file only the update has\n";

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class HotUpdateRun : public AppRun {
 protected:
  HotUpdateRun() {
    answer(kStartAppPath, Json{{"code", 1}});
    answer(kActivityPath, Json{{"code", 1}, {"data", {{"activityName", "spring"}}}});
    auto settings = engine::codec::parseJson(readText(settingsFile));
    (*settings)["HOT_UPDATE"] = true;
    (*settings)["updateBaseUrl"] = server.url("/update");
    std::ofstream(settingsFile) << settings->dump(2);
  }

  // The packaged manifest with a newer game version and one more file.
  Json newerManifest() const {
    auto manifest = engine::codec::parseJson(readText(std::string(POPOLO_SOURCE_DIR) + "/res/version.json"));
    (*manifest)["GameVersion"] = "1.0.1";
    return *manifest;
  }

  // Served as a real server would: each reply takes a quarter second.
  void publish(const Json& manifest) {
    auto slow = [](testsupport::FakeReply reply) {
      reply.delaySeconds = 0.25;
      return reply;
    };
    answer("/update/version.json", slow(testsupport::FakeReply::text(200, manifest.dump())));
    answer(std::string("/update/") + kNewFile, slow(testsupport::FakeReply::text(200, kNewContent)));
  }

  ChildResult runUpdate() { return runApp({"--headless", "--run-for", "14"}); }
};

TEST_F(HotUpdateRun, ANewerManifestIsDownloadedAndSwappedBeforeTheHomeScreen) {
  Json manifest = newerManifest();
  manifest["asserts"][kNewFile] = {engine::codec::md5Hex(kNewContent), std::string(kNewContent).size()};
  publish(manifest);

  const auto run = runUpdate();
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("更新: 完成, 游戏版本 1.0.1"));
  EXPECT_THAT(run.output, HasSubstr(kHomeLine));
  EXPECT_LT(run.output.find("更新: 完成"), run.output.find(kHomeLine));
  EXPECT_EQ(readText(writablePath + "URes/" + kNewFile), kNewContent);
  auto swapped = engine::codec::parseJson(readText(writablePath + "URes/version.json"));
  ASSERT_TRUE(swapped);
  EXPECT_EQ((*swapped)["GameVersion"], "1.0.1");
  EXPECT_EQ(requestsTo(std::string("/update/") + kNewFile).size(), 1u);
}

TEST_F(HotUpdateRun, AManifestWithATraversalKeyIsRefusedAndHomeIsStillReached) {
  Json manifest = newerManifest();
  manifest["asserts"]["../../escaped.txt"] = {engine::codec::md5Hex(kNewContent), std::string(kNewContent).size()};
  publish(manifest);

  const auto run = runUpdate();
  EXPECT_FALSE(run.timedOut) << run.output;
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("would leave its folder"));
  EXPECT_THAT(run.output, HasSubstr(kHomeLine));
  EXPECT_FALSE(std::filesystem::exists(folder + "/escaped.txt"));
  EXPECT_FALSE(std::filesystem::exists(writablePath + "URes/version.json"));
  EXPECT_EQ(requestsTo("/update/version.json").size(), 1u);
  EXPECT_TRUE(requestsTo(std::string("/update/") + kNewFile).empty());
}

}  // namespace
}  // namespace e2e
