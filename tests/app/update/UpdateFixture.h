#pragma once
// An installed app in a temporary folder (packaged resources, writable
// folder), the updater configured on it, and a fake HTTPS update server
// whose files and failures the test sets.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/utils/Updater.h"
#include "engine/fs/SearchPaths.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/testing/Harness.h"
#include "tests/support/FakeHttpsServer.h"

namespace updatetest {

using Files = std::map<std::string, std::string>;  // key -> content

struct Report {
  int code;
  long long param1;
  long long param2;
};

// Counts of the app hooks the updater calls (defined in FakeHooks.cpp).
extern std::atomic<int> loadingScenesShown;
extern std::atomic<int> enginePurges;

std::string md5(const std::string& data);
// A zip package holding one module whose text is `tag`.
std::string packageBytes(const std::string& tag);
// The manifest text for these files.
std::string manifestText(const std::string& engine, const std::string& game, const Files& files);

class UpdateTest : public ::testing::Test {
 protected:
  UpdateTest();
  ~UpdateTest() override;

  std::string packaged() const { return folder_ / "res/"; }
  std::string writable() const { return folder_ / "data/"; }
  std::string update() const { return writable() + "URes/"; }
  std::string download() const { return writable() + "UTmp/"; }

  // The installed app: these files plus version.json in res/.
  void install(const std::string& engine, const std::string& game, const Files& files);
  // A previous update in place: these files in URes/, with a version.json
  // listing them over the installed ones.
  void placeUpdate(const std::string& engine, const std::string& game, const Files& files);
  // What the server publishes (version.json and every file listed).
  void publish(const std::string& engine, const std::string& game, const Files& files);
  // The server answers `key` with this reply for the next `times` requests (-1: always).
  void failFile(const std::string& key, testsupport::FakeReply reply, int times = -1);
  void serveManifestText(std::string text);
  void serveManifestReply(testsupport::FakeReply reply);

  void boot();
  // The updater's environment, changed by `edit` and applied again.
  void reconfigure(const std::function<void(Updater::Environment&)>& edit);
  // Runs a check to its end; the reports in order.
  std::vector<Report> check(const std::string& base = {});
  // Paths requested from the server since the last call.
  std::vector<std::string> takeRequests();

  std::string read(const std::string& path) const;
  bool exists(const std::string& path) const;
  // Relative paths of every file under the folder.
  std::set<std::string> filesUnder(const std::string& folder) const;

  engine::testing::Harness harness_;
  engine::fs::TemporaryFolder folder_{"popolo-update"};
  engine::fs::SearchPaths paths_;
  testsupport::FakeHttpsServer server_;

 private:
  struct Failure {
    testsupport::FakeReply reply;
    int times;
  };
  testsupport::FakeReply answer(const std::string& path);

  Files installed_;
  std::mutex mutex_;
  Files served_;
  std::string manifest_;
  std::optional<testsupport::FakeReply> manifestReply_;
  std::map<std::string, Failure> failures_;
  std::size_t requestsSeen_ = 0;
  Updater::Environment environment_;
};

}  // namespace updatetest
