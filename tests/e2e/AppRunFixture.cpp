/*
 * Prepares a private folder and settings for one run of the app, starts it as a child process
 * against the fake server and reads back what it did. Records and answers are put in place before
 * runApp, which returns when the child ends or the time limit is reached; requests and stored
 * values are looked at afterwards. Test and child share data through the store file, which is
 * opened anew for each access.
 */
#include "AppRunFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/KeyValueStore.h"

namespace e2e {
namespace {

using engine::codec::Json;

// Leaves ample room above the 8 seconds of the default run for starting and stopping.
constexpr auto kRunLimit = std::chrono::seconds(30);

std::string makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "popolo-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so `pattern` then holds the real folder name.
  // An empty result means failure.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

std::string storePath(const std::string& writablePath) {
  return writablePath + std::string(engine::storage::kUserDefaultsFileName);
}

}  // namespace

AppRun::AppRun() : folder(makeTemporaryFolder()) {
  if (folder.empty()) {
    // ASSERT macros cannot be used in a constructor, so the failure is recorded and the paths stay
    // empty.
    ADD_FAILURE() << "cannot make a temporary folder";
    return;
  }
  writablePath = folder + "/writable/";
  settingsFile = folder + "/settings.json";
  std::filesystem::create_directories(writablePath);
  const Json settings = {
      {"apiHost", server.url("")},
      {"signSecret", kSignSecret},
      {"smsSignSecret", kSmsSecret},
      {"guestToken", kGuestToken},
      {"caFile", server.caFile()},
      {"writablePath", writablePath},
      {"HOT_UPDATE", false},
  };
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // child reads it.
  std::ofstream(settingsFile) << settings.dump(2);
}

AppRun::~AppRun() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, which matters in a
  // destructor.
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

Json AppRun::storedRecord() {
  return {{"token", kStoredToken},
          {"user", {{"usid", 4242}, {"nickname", "小拼"}, {"age", 5}, {"game", {{"100", 3}, {"101", 2}}}}},
          {"extraField", "kept as sent"}};
}

void AppRun::storeRecord(const Json& record) {
  engine::storage::KeyValueStore store(storePath(writablePath));
  ASSERT_TRUE(store.setString("loginInfo", record.dump()));
}

std::string AppRun::storedText(std::string_view key) const {
  engine::storage::KeyValueStore store(storePath(writablePath));
  return store.getString(key);
}

void AppRun::answer(const std::string& path, const Json& reply) {
  answer(path, testsupport::FakeReply::text(200, reply.dump()));
}

void AppRun::answer(const std::string& path, testsupport::FakeReply reply) {
  // The handler keeps its own copy of the reply and gives the same one to every request for this
  // path.
  server.handle(path, [reply](const testsupport::FakeRequest&) { return reply; });
}

ChildResult AppRun::runApp() { return runApp({"--headless", "--run-for", "8"}); }

ChildResult AppRun::runApp(const std::vector<std::string>& arguments) {
  // The XDG folders lie inside the temporary one, keeping the run away from the user's own data
  // and config.
  const std::map<std::string, std::string> environment = {
      {"POPOLO_SETTINGS", settingsFile},
      {"XDG_DATA_HOME", folder + "/xdg-data"},
      {"XDG_CONFIG_HOME", folder + "/xdg-config"},
  };
  return runChild(POPOLO_BINARY, arguments, environment, POPOLO_SOURCE_DIR,
                  folder + "/output.txt", kRunLimit);
}

std::vector<testsupport::FakeRequest> AppRun::requestsTo(std::string_view path) const {
  std::vector<testsupport::FakeRequest> found;
  for (auto& request : server.requests()) {
    if (request.path == path) found.push_back(request);
  }
  return found;
}

std::optional<testsupport::FakeRequest> AppRun::onlyRequestTo(std::string_view path) const {
  auto found = requestsTo(path);
  EXPECT_EQ(found.size(), 1u) << "requests to " << path;
  // None or several requests give nullopt after the recorded failure, so callers must test the
  // result before using it.
  if (found.size() != 1) return std::nullopt;
  return found.front();
}

std::string AppRun::urlOf(const testsupport::FakeRequest& request) const { return server.url(request.target); }

}  // namespace e2e
