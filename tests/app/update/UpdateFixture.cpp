/*
 * Builds an installed app in a temporary folder, points the global updater at it and answers its
 * requests from data the test sets. install() and placeUpdate() write the disk side, publish() the
 * server side; boot() and check() then run the updater by stepping harness frames. Server handlers
 * look up their reply in answer() when a request comes, so a test can change replies between
 * checks, and mutex_ guards the data they share. Updater and CodePackages outlive a test, so
 * constructor and destructor both reset them.
 */
#include "tests/app/update/UpdateFixture.h"

#include <filesystem>

#include "app/utils/CodePackages.h"
#include "app/utils/UpdateFolders.h"
#include "engine/codec/Json.h"
#include "engine/codec/Md5.h"
#include "engine/fs/Files.h"
#include "engine/fs/Zip.h"
#include "tests/support/PollUntil.h"

namespace updatetest {

std::atomic<int> loadingScenesShown{0};
std::atomic<int> enginePurges{0};

std::string md5(const std::string& data) { return engine::codec::md5Hex(data); }

std::string packageBytes(const std::string& tag) {
  engine::fs::TemporaryFolder tmp("popolo-zip");
  const std::string path = tmp / "p.zip";
  // The module is a JSON string, so its text keeps the quotes: tag v1 reads back as "v1" with
  // them.
  EXPECT_TRUE(engine::fs::writeZip(path, {{"data/Tag.json", "\"" + tag + "\""}}));
  return engine::fs::readFile(path).valueOr("");
}

std::string manifestText(const std::string& engine, const std::string& game, const Files& files) {
  engine::codec::Json json{{"EngineVersion", engine}, {"GameVersion", game}, {"packages", {"game"}}};
  json["asserts"] = engine::codec::Json::object();
  // Digest and size come from the content itself, so the manifest agrees with the files it was
  // given.
  for (const auto& [key, content] : files) json["asserts"][key] = {md5(content), content.size()};
  return json.dump();
}

UpdateTest::UpdateTest() {
  Updater::stop();
  Updater::reset();
  Updater::failSwapStepForTesting(std::nullopt);
  CodePackages::clear();
  loadingScenesShown = 0;
  enginePurges = 0;
  Updater::Environment& env = environment_;
  env.writablePath = writable();
  env.packagedRoot = packaged();
  env.searchPaths = &paths_;
  env.http.caFile = server_.caFile();
  env.wordSize = "64";
  // Long enough that a loaded machine never trips it; the tests of stalls set a short one.
  env.idleTimeout = std::chrono::seconds(10);
  Updater::configure(env);
  server_.handle("/version.json", [this](const testsupport::FakeRequest&) { return answer("/version.json"); });
}

UpdateTest::~UpdateTest() {
  Updater::stop();
  Updater::reset();
  Updater::failSwapStepForTesting(std::nullopt);
  // The environment points at paths_, a member of this fixture, so it is replaced before that
  // member is destroyed.
  Updater::configure({});
  CodePackages::clear();
}

testsupport::FakeReply UpdateTest::answer(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (path == "/version.json") {
    // A reply set by serveManifestText() or serveManifestReply() wins over the published manifest
    // until the next publish().
    if (manifestReply_) return *manifestReply_;
    return testsupport::FakeReply::text(200, manifest_);
  }
  const std::string key = path.substr(1);
  // `times` counts down: 1 fails one request and then serves the file, -1 never reaches 0 and
  // fails for good, and 0 turns the failure off.
  if (auto it = failures_.find(key); it != failures_.end() && it->second.times != 0) {
    if (it->second.times > 0) --it->second.times;
    return it->second.reply;
  }
  // A key dropped by a later publish() keeps its handler but gets 404 from here.
  if (auto it = served_.find(key); it != served_.end()) return testsupport::FakeReply::text(200, it->second);
  return testsupport::FakeReply::text(404, "missing");
}

void UpdateTest::install(const std::string& engine, const std::string& game, const Files& files) {
  installed_ = files;
  for (const auto& [key, content] : files) ASSERT_TRUE(engine::fs::writeFile(packaged() + key, content));
  ASSERT_TRUE(engine::fs::writeFile(packaged() + "version.json", manifestText(engine, game, files)));
}

void UpdateTest::placeUpdate(const std::string& engine, const std::string& game, const Files& files) {
  Files all = installed_;
  for (const auto& [key, content] : files) {
    ASSERT_TRUE(engine::fs::writeFile(update() + key, content));
    // The manifest covers installed files too: with a.txt alone placed, b.txt is still listed with
    // its installed digest.
    all[key] = content;
  }
  ASSERT_TRUE(engine::fs::writeFile(update() + "version.json", manifestText(engine, game, all)));
}

void UpdateTest::publish(const std::string& engine, const std::string& game, const Files& files) {
  std::lock_guard lock(mutex_);
  manifest_ = manifestText(engine, game, files);
  manifestReply_.reset();
  for (const auto& [key, content] : files) {
    // served_ still holds the previous set here, so a key published twice in a row is not
    // registered again; that is why it is replaced after the loop.
    if (!served_.count(key)) {
      server_.handle("/" + key, [this, key](const testsupport::FakeRequest&) { return answer("/" + key); });
    }
  }
  served_ = files;
}

void UpdateTest::failFile(const std::string& key, testsupport::FakeReply reply, int times) {
  std::lock_guard lock(mutex_);
  failures_[key] = Failure{std::move(reply), times};
}

void UpdateTest::serveManifestText(std::string text) {
  std::lock_guard lock(mutex_);
  manifestReply_ = testsupport::FakeReply::text(200, std::move(text));
}

void UpdateTest::serveManifestReply(testsupport::FakeReply reply) {
  std::lock_guard lock(mutex_);
  manifestReply_ = std::move(reply);
}

void UpdateTest::reconfigure(const std::function<void(Updater::Environment&)>& edit) {
  // Edits stay in environment_, so a changed setting lasts until another edit puts it back.
  edit(environment_);
  Updater::configure(environment_);
}

void UpdateTest::boot() {
  Updater::init();
  // The packages are loaded and the loading scene is shown on the frame after init().
  harness_.frames(1);
}

std::vector<Report> UpdateTest::check(const std::string& base) {
  std::vector<Report> reports;
  bool done = false;
  Updater::init(base.empty() ? server_.url("") : base, [&](int code, long long a, long long b) {
    reports.push_back({code, a, b});
    // Any code other than progress ends the check.
    if (code != Updater::UPDATE_PROGRESS) done = true;
  });
  EXPECT_TRUE(testsupport::pollUntil([&] { harness_.frames(1); }, [&] { return done; },
                                     std::chrono::seconds(20)))
      << "the check never ended";
  // The callback refers to `reports` and `done` on this stack frame, so an unfinished check must
  // be stopped before returning.
  if (!done) Updater::stop();
  return reports;
}

std::vector<std::string> UpdateTest::takeRequests() {
  const auto all = server_.requests();
  std::vector<std::string> paths;
  for (std::size_t i = requestsSeen_; i < all.size(); ++i) paths.push_back(all[i].path);
  requestsSeen_ = all.size();
  return paths;
}

std::string UpdateTest::read(const std::string& path) const { return engine::fs::readFile(path).valueOr("<missing>"); }

bool UpdateTest::exists(const std::string& path) const { return engine::fs::exists(path); }

std::set<std::string> UpdateTest::filesUnder(const std::string& folder) const {
  std::set<std::string> files;
  std::error_code ec;
  // A missing folder sets `ec` and gives an empty set rather than an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) {
      // Forward slashes make the paths comparable with manifest keys.
      files.insert(std::filesystem::path(it->path()).lexically_relative(folder).generic_string());
    }
  }
  return files;
}

}  // namespace updatetest
