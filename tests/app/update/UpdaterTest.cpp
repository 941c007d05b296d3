/*
 * Runs the updater against real files and a fake HTTPS server, from the choice of folder at boot
 * to the swap of a finished download. Packaged files in res/ are overlaid by URes/, and a check
 * collects new files in UTmp/ before they take the place of URes/. The boot tests arrange folders
 * and call boot(); the check tests start from an installed and booted 1.0.0, publish something and
 * compare reports, requests and folders. A successful check clears the inited flag, while a failed
 * one leaves it set so that another check can follow. Package tags show which code was really
 * loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "app/utils/CodePackages.h"
#include "app/utils/UpdateFolders.h"
#include "engine/base/Clock.h"
#include "engine/fs/Files.h"
#include "engine/testing/Capture.h"
#include "tests/app/update/UpdateFixture.h"

namespace updatetest {
namespace {

using Updater::UPDATE_DONE;
using Updater::UPDATE_NEED_REINSTALL;
using Updater::UPDATE_NET_ERROR;
using Updater::UPDATE_PROGRESS;
using Updater::UPDATE_VERSION_HTTP_ERROR;

// Each package carries its own tag, so loadedTag() tells them apart. The fixture sets the word
// size to 64, so a "-32" tag would show that the wrong package was loaded.
const std::string kPackage1 = packageBytes("v1");
const std::string kPackage1Other = packageBytes("v1-32");
const std::string kPackage2 = packageBytes("v2");
const std::string kPackage2Other = packageBytes("v2-32");
const std::string kPackage3 = packageBytes("v3");

Files installedFiles() {
  return {{"a.txt", "A1"}, {"b.txt", "B1"}, {"game64.zip", kPackage1}, {"game32.zip", kPackage1Other}};
}

std::string loadedTag() { return CodePackages::readModule("data/Tag.json").valueOr("<none>"); }

// Gives a zero report when there is none, so that a check which never reported does not read past
// an empty list.
Report last(const std::vector<Report>& reports) { return reports.empty() ? Report{0, 0, 0} : reports.back(); }

long long count(const std::vector<std::string>& requests, const std::string& path) {
  return std::count(requests.begin(), requests.end(), path);
}

class UpdaterBoot : public UpdateTest {};

// init() sets the search paths at once but leaves the packages and the scene to the next frame.
// The update folder comes first, so its files hide the packaged ones of the same name.
TEST_F(UpdaterBoot, SetsTheSearchPathsThenLoadsThePackagesAndShowsTheStartScene) {
  install("1.0.0", "1.0.0", installedFiles());
  Updater::init();
  EXPECT_TRUE(Updater::isInited());
  EXPECT_EQ(paths_.roots(), (std::vector<std::string>{update(), packaged()}));
  EXPECT_EQ(loadingScenesShown, 0);
  harness_.frames(1);
  EXPECT_EQ(loadingScenesShown, 1);
  EXPECT_EQ(loadedTag(), "\"v1\"");
}

// The packaged app is 1.0.0 / 1.0.5 in every case. An update folder with equal versions is kept;
// one that is behind in either the engine or the game version is dropped, so 0.9.9 / 1.0.9 goes in
// spite of its newer game version.
TEST_F(UpdaterBoot, KeepsANewerUpdateFolderAndDropsAnOlderOrUnreadableOne) {
  struct Case {
    const char* name;
    const char* engine;
    const char* game;
    bool corrupt;
    bool kept;
  };
  const Case cases[] = {
      {"newer game version", "1.0.0", "1.0.6", false, true},
      {"same versions", "1.0.0", "1.0.5", false, true},
      {"older game version", "1.0.0", "1.0.4", false, false},
      {"older engine version", "0.9.9", "1.0.9", false, false},
      {"unreadable manifest", "1.0.0", "1.0.6", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one fixture, so the folder, the loaded packages and the updater's state are
    // cleared before each.
    engine::fs::removeFolder(writable());
    CodePackages::clear();
    Updater::reset();
    install("1.0.0", "1.0.5", installedFiles());
    // The update changes a plain file and the package, so the search path and the loaded code can
    // be checked separately.
    placeUpdate(c.engine, c.game, {{"a.txt", "A-update"}, {"game64.zip", kPackage2}});
    // Cuts the JSON off after the first key, as a half-written file would be.
    if (c.corrupt) engine::fs::writeFile(update() + "version.json", "{\"EngineVersion\":");
    boot();
    EXPECT_EQ(exists(update()), c.kept);
    EXPECT_EQ(read(paths_.fullPathFor("a.txt")), c.kept ? "A-update" : "A1");
    EXPECT_EQ(loadedTag(), c.kept ? "\"v2\"" : "\"v1\"");
  }
}

// With URes.old present and no URes, boot moves the old folder back. With both present, URes wins
// and the old one is deleted.
TEST_F(UpdaterBoot, PutsBackAnUpdateFolderThatAnInterruptedSwapLeftAside) {
  install("1.0.0", "1.0.0", installedFiles());
  ASSERT_TRUE(engine::fs::writeFile(writable() + "URes.old/a.txt", "A-aside"));
  ASSERT_TRUE(engine::fs::writeFile(writable() + "URes.old/version.json",
                                    manifestText("1.0.0", "1.0.1", {{"a.txt", "A-aside"}})));
  boot();
  EXPECT_EQ(read(update() + "a.txt"), "A-aside");
  EXPECT_FALSE(exists(writable() + "URes.old"));

  // Now URes exists as well, so this content must not replace it.
  ASSERT_TRUE(engine::fs::writeFile(writable() + "URes.old/a.txt", "leftover"));
  Updater::reset();
  boot();
  EXPECT_EQ(read(update() + "a.txt"), "A-aside");
  EXPECT_FALSE(exists(writable() + "URes.old"));
}

TEST_F(UpdaterBoot, TakesThePackagedManifestReadAheadInsteadOfTheFile) {
  // The promise is fulfilled before the future is handed over, so the updater finds the result
  // ready.
  auto readAhead = [](Updater::ManifestResult result) {
    std::promise<Updater::ManifestResult> promise;
    promise.set_value(std::move(result));
    return promise.get_future().share();
  };
  struct Case {
    const char* name;
    Updater::ManifestResult ahead;
    bool kept;
    const char* reported;
  };
  // On disk the packaged game version is 1.0.5 and the update folder's 1.0.4,
  // so reading the file would drop the update folder.
  const Case cases[] = {
      {"older manifest read ahead", Updater::parseManifest(manifestText("1.0.0", "1.0.3", installedFiles())), true,
       nullptr},
      {"same manifest read ahead", Updater::parseManifest(manifestText("1.0.0", "1.0.5", installedFiles())), false,
       nullptr},
      {"read ahead failed", {std::nullopt, "res/version.json: not JSON"}, true,
       "packaged version.json is unreadable: res/version.json: not JSON"},
  };
  // The update folder is at 1.0.4. A packaged 1.0.3 read ahead is older, so the folder stays;
  // 1.0.5 is newer, so it goes; a failed read ahead keeps the folder and logs the error instead of
  // falling back to the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::fs::removeFolder(writable());
    CodePackages::clear();
    Updater::reset();
    install("1.0.0", "1.0.5", installedFiles());
    placeUpdate("1.0.0", "1.0.4", {{"a.txt", "A-update"}});
    // Must come before boot(), where the packaged manifest is compared with the one of the update
    // folder.
    reconfigure([&](Updater::Environment& env) { env.packagedManifest = readAhead(c.ahead); });
    engine::testing::Capture capture;
    boot();
    EXPECT_EQ(exists(update()), c.kept);
    // Where `reported` is null no message is looked for; the failed read ahead must log exactly
    // the given text.
    const bool reported = std::any_of(capture.errors().begin(), capture.errors().end(), [&](const auto& e) {
      return c.reported && e.message == c.reported;
    });
    EXPECT_EQ(reported, c.reported != nullptr);
  }
}

class UpdaterCheck : public UpdateTest {
 protected:
  // Every check test starts from an installed and booted 1.0.0 with no update folder; the request
  // list is emptied so that later counts belong to the check alone.
  void SetUp() override {
    install("1.0.0", "1.0.0", installedFiles());
    boot();
    takeRequests();
  }
};

// Equal versions end the check after the manifest: one report, no download folder and the inited
// flag cleared.
TEST_F(UpdaterCheck, NothingNewerReportsDoneAndClearsTheFlag) {
  publish("1.0.0", "1.0.0", installedFiles());
  const auto reports = check();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, UPDATE_DONE);
  EXPECT_EQ(takeRequests(), std::vector<std::string>{"/version.json"});
  EXPECT_FALSE(Updater::isInited());
  EXPECT_FALSE(exists(download()));
}

// b.txt is unchanged and game32.zip is for the other word size, so neither is requested although
// the latter has a new digest.
TEST_F(UpdaterCheck, NewerGameVersionFetchesChangedAndNewFilesOnly) {
  Files published = installedFiles();
  published["a.txt"] = "A2 changed";
  published["c/new.txt"] = "C new file";
  published["game64.zip"] = kPackage2;
  published["game32.zip"] = kPackage2Other;
  publish("1.0.0", "1.0.1", published);

  const auto reports = check();
  ASSERT_EQ(last(reports).code, UPDATE_DONE);

  const auto requests = takeRequests();
  // Compared as a set, since the order of the downloads is not part of what is tested.
  EXPECT_EQ(std::set<std::string>(requests.begin(), requests.end()),
            (std::set<std::string>{"/version.json", "/a.txt", "/c/new.txt", "/game64.zip"}));
  EXPECT_EQ(filesUnder(update()), (std::set<std::string>{"a.txt", "c/new.txt", "game64.zip", "version.json"}));
  EXPECT_EQ(read(paths_.fullPathFor("a.txt")), "A2 changed");
  // b.txt is not in the update folder, so the lookup falls through to the packaged copy.
  EXPECT_EQ(read(paths_.fullPathFor("b.txt")), "B1");
  EXPECT_EQ(read(paths_.fullPathFor("c/new.txt")), "C new file");
  EXPECT_EQ(loadedTag(), "\"v2\"");
  EXPECT_EQ(enginePurges, 1);
  EXPECT_FALSE(Updater::isInited());
  EXPECT_FALSE(exists(download()));

  // Progress: starts at (total, 0), never goes back without a failure, ends at the total.
  const long long total = published["a.txt"].size() + published["c/new.txt"].size() + kPackage2.size();
  std::vector<Report> progress;
  std::copy_if(reports.begin(), reports.end(), std::back_inserter(progress),
               [](const Report& r) { return r.code == UPDATE_PROGRESS; });
  ASSERT_GE(progress.size(), 4u);  // the start and one per finished file at least
  EXPECT_EQ(progress.front().param1, total);
  EXPECT_EQ(progress.front().param2, 0);
  for (std::size_t i = 1; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i].param1, total);
    EXPECT_GE(progress[i].param2, progress[i - 1].param2);
  }
  EXPECT_EQ(progress.back().param2, total);
}

// The game version is newer but no file for this build differs, so the total is 0: one progress
// report of (0, 0), then done.
TEST_F(UpdaterCheck, OnlyTheOtherWordSizesPackageChangedSwapsAtOnceWithNothingFetched) {
  Files published = installedFiles();
  published["game32.zip"] = kPackage2Other;
  publish("1.0.0", "1.0.1", published);
  const auto reports = check();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].code, UPDATE_PROGRESS);
  EXPECT_EQ(reports[0].param1, 0);
  EXPECT_EQ(reports[0].param2, 0);
  EXPECT_EQ(reports[1].code, UPDATE_DONE);
  EXPECT_EQ(takeRequests(), std::vector<std::string>{"/version.json"});
  // The new manifest is still stored, as it records that the app is now at 1.0.1.
  EXPECT_EQ(filesUnder(update()), std::set<std::string>{"version.json"});
}

// The engine version decides first: although the game version is newer and a.txt has changed,
// nothing but the manifest is requested.
TEST_F(UpdaterCheck, NewerEngineVersionAsksForAReinstallAndFetchesNothing) {
  Files published = installedFiles();
  published["a.txt"] = "A2";
  publish("1.1.0", "1.0.1", published);
  const auto reports = check();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, UPDATE_NEED_REINSTALL);
  EXPECT_EQ(takeRequests(), std::vector<std::string>{"/version.json"});
  EXPECT_FALSE(exists(download()));
  EXPECT_TRUE(Updater::isInited());
}

TEST_F(UpdaterCheck, AFailedManifestRequestOrUnusableManifestEndsWithoutTouchingAnything) {
  Files traversal = installedFiles();
  // Seen from UTmp/ or URes/ inside data/, this key would lead to escape.txt in the test's top
  // folder, which is where the loop looks for it.
  traversal["../../escape.txt"] = "evil";
  struct Case {
    const char* name;
    testsupport::FakeReply reply;
    int code;
    long long param;  // 0: any positive transport code
  };
  testsupport::FakeReply dropped;
  dropped.drop = true;
  const Case cases[] = {
      {"status 404", testsupport::FakeReply::text(404, "no"), UPDATE_VERSION_HTTP_ERROR, 404},
      {"status 500", testsupport::FakeReply::text(500, "{}"), UPDATE_VERSION_HTTP_ERROR, 500},
      {"dropped connection", dropped, UPDATE_NET_ERROR, 0},
      {"not JSON", testsupport::FakeReply::text(200, "<html>"), UPDATE_NET_ERROR, -1},
      {"JSON list", testsupport::FakeReply::text(200, "[1,2]"), UPDATE_NET_ERROR, -1},
      {"no GameVersion", testsupport::FakeReply::text(200, R"({"EngineVersion":"1.0.0"})"), UPDATE_NET_ERROR, -1},
      {"traversal key", testsupport::FakeReply::text(200, manifestText("1.0.0", "1.0.1", traversal)),
       UPDATE_NET_ERROR, -1},
  };
  // No reset is needed between cases: every one leaves the folders untouched and the inited flag
  // set, so the next check starts from the same state.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serveManifestReply(c.reply);
    const auto reports = check();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, c.code);
    // The number of a transport error is not fixed by the test, it need only be positive; HTTP
    // failures pass on their status and unusable manifests give -1.
    if (c.param == 0) {
      EXPECT_GT(reports[0].param1, 0);
    } else {
      EXPECT_EQ(reports[0].param1, c.param);
    }
    EXPECT_EQ(takeRequests(), std::vector<std::string>{"/version.json"});
    EXPECT_FALSE(exists(download()));
    EXPECT_FALSE(exists(update()));
    EXPECT_FALSE(exists(folder_ / "escape.txt"));
    EXPECT_TRUE(Updater::isInited());
  }
}

TEST_F(UpdaterCheck, RefusesAnUpdateAddressThatIsNotHttps) {
  publish("1.0.0", "1.0.1", installedFiles());
  const std::string plain = "http://127.0.0.1:" + std::to_string(server_.port());
  // Two addresses have another scheme; the last has the right one but no host.
  for (const std::string& base : {plain, std::string("ftp://x"), std::string("https://")}) {
    engine::testing::Capture capture;
    const auto reports = check(base);
    ASSERT_EQ(reports.size(), 1u) << base;
    EXPECT_EQ(reports[0].code, UPDATE_NET_ERROR);
    EXPECT_EQ(reports[0].param1, -1);
    EXPECT_TRUE(capture.logged("updateBaseUrl = \"" + base + "\"")) << "the log names the setting and its value";
  }
  // The addresses are refused before a request is sent, so the server has seen nothing, not even
  // /version.json.
  EXPECT_TRUE(takeRequests().empty());
}

// One file that keeps failing ends the whole check, but the finished ones stay in UTmp/. The
// update folder is not created and the old package stays loaded, so the app goes on with what it
// had.
TEST_F(UpdaterCheck, AFileFailingFiveTimesGivesUpAndALaterCheckResumes) {
  Files published = installedFiles();
  published["a.txt"] = "A2";
  published["d.txt"] = "D new";
  published["e.txt"] = "E new";
  publish("1.0.0", "1.0.1", published);
  // With no count given the failure lasts until it is changed.
  failFile("e.txt", testsupport::FakeReply::text(404, "gone"));

  const auto reports = check();
  EXPECT_EQ(last(reports).code, UPDATE_NET_ERROR);
  EXPECT_EQ(last(reports).param1, -1);
  auto requests = takeRequests();
  EXPECT_GE(count(requests, "/e.txt"), 5);
  EXPECT_EQ(count(requests, "/a.txt"), 1);
  EXPECT_FALSE(exists(update()));
  EXPECT_EQ(read(download() + "a.txt"), "A2");
  EXPECT_EQ(read(download() + "d.txt"), "D new");
  EXPECT_FALSE(exists(download() + "e.txt"));
  EXPECT_EQ(loadedTag(), "\"v1\"");

  // A count of 0 switches the failure off, so the server now sends the published content.
  failFile("e.txt", testsupport::FakeReply::text(404, "gone"), 0);
  const auto resumed = check();
  EXPECT_EQ(last(resumed).code, UPDATE_DONE);
  requests = takeRequests();
  // a.txt and d.txt are taken from the download folder, so e.txt is the one file still requested.
  EXPECT_EQ(requests, (std::vector<std::string>{"/version.json", "/e.txt"}));
  EXPECT_EQ(read(update() + "a.txt"), "A2");
  EXPECT_EQ(read(update() + "d.txt"), "D new");
  EXPECT_EQ(read(update() + "e.txt"), "E new");
}

TEST_F(UpdaterCheck, AFileThatNeverMatchesItsDigestIsNotKept) {
  Files published = installedFiles();
  published["c.txt"] = "the right content";
  publish("1.0.0", "1.0.1", published);
  // Both texts are 17 bytes long, so the size matches and the digest alone gives the wrong one
  // away.
  failFile("c.txt", testsupport::FakeReply::text(200, "the wrong content"));
  const auto reports = check();
  EXPECT_EQ(last(reports).code, UPDATE_NET_ERROR);
  EXPECT_EQ(last(reports).param1, -1);
  // Five attempts in all, the first one included.
  EXPECT_EQ(count(takeRequests(), "/c.txt"), 5);
  EXPECT_FALSE(exists(download() + "c.txt"));
  EXPECT_FALSE(exists(update()));
}

TEST_F(UpdaterCheck, AStalledOrOversizedDownloadFailsAndIsRetried) {
  testsupport::FakeReply stalled = testsupport::FakeReply::text(200, "C new file");
  // Sends 3 of the 10 bytes and then goes quiet, so the idle timeout has to end the attempt.
  stalled.stallAfterBytes = 3;
  testsupport::FakeReply oversized = testsupport::FakeReply::text(200, "C new file and then some more bytes");
  // The reply is 35 bytes where the manifest says 10; in chunks of 8, the second one already
  // passes the limit.
  oversized.chunkBytes = 8;
  oversized.chunkDelaySeconds = 0.01;
  const std::pair<const char*, testsupport::FakeReply> cases[] = {{"stalled", stalled}, {"oversized", oversized}};
  // A short timeout keeps the stalled case quick; the fixture's own is 10 seconds.
  reconfigure([](Updater::Environment& env) { env.idleTimeout = std::chrono::milliseconds(300); });
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    engine::fs::removeFolder(writable());
    Updater::reset();
    boot();
    takeRequests();
    Files published = installedFiles();
    published["c.txt"] = "C new file";
    publish("1.0.0", "1.0.1", published);
    // The reply is used once, so the second request gets the right file and the check succeeds
    // after exactly two.
    failFile("c.txt", reply, 1);
    const auto reports = check();
    EXPECT_EQ(last(reports).code, UPDATE_DONE);
    EXPECT_EQ(count(takeRequests(), "/c.txt"), 2);
    if (std::string(name) == "stalled") {
      // The failed attempt's bytes are taken off again: the received count falls once.
      bool fell = false;
      for (std::size_t i = 1; i < reports.size(); ++i) {
        if (reports[i].code == UPDATE_PROGRESS && reports[i].param2 < reports[i - 1].param2) fell = true;
      }
      EXPECT_TRUE(fell);
    }
    EXPECT_EQ(read(update() + "c.txt"), "C new file");
    // Frees the connection that the stalled reply still holds before the next case.
    server_.releaseStalled();
  }
}

// Three kinds of file must not end up in the new update folder: one that just the old update had,
// an unknown leftover in UTmp/, and a stale copy of a file that is unchanged in the package.
TEST_F(UpdaterCheck, OnlyFilesOfTheAppliedManifestMoveIntoTheUpdateFolder) {
  placeUpdate("1.0.0", "1.0.1", {{"a.txt", "A2"}, {"d.txt", "D only in the old update"}});
  // SetUp() booted before this update was placed, so the updater has to start again to take it up.
  Updater::reset();
  boot();
  ASSERT_TRUE(engine::fs::writeFile(download() + "junk/leftover.bin", "junk"));
  // Moved into URes/ this would be found before the packaged b.txt, because the update folder is
  // searched first.
  ASSERT_TRUE(engine::fs::writeFile(download() + "b.txt", "stale copy that would hide the packaged one"));

  Files published = installedFiles();
  published["a.txt"] = "A2";
  published["c.txt"] = "C";
  publish("1.0.0", "1.0.2", published);
  takeRequests();
  EXPECT_EQ(last(check()).code, UPDATE_DONE);
  // a.txt is already right in the current update folder, so it is reused and c.txt alone is
  // fetched.
  EXPECT_EQ(takeRequests(), (std::vector<std::string>{"/version.json", "/c.txt"}));
  EXPECT_EQ(filesUnder(update()), (std::set<std::string>{"a.txt", "c.txt", "version.json"}));
  EXPECT_EQ(read(paths_.fullPathFor("b.txt")), "B1");
}

// The parameter is the step of the swap that is made to fail.
class UpdaterSwapFailure : public UpdateTest, public ::testing::WithParamInterface<Updater::SwapStep> {};

// Starts from update 1.0.1 with package v2 and goes for 1.0.2 with package v3. A failure up to
// ActivateNew must leave 1.0.1 complete and loaded; a failure of the last step leaves 1.0.2 in
// use.
TEST_P(UpdaterSwapFailure, LeavesThePreviousUpdateFolderInPlace) {
  install("1.0.0", "1.0.0", installedFiles());
  placeUpdate("1.0.0", "1.0.1", {{"a.txt", "A2"}, {"game64.zip", kPackage2}});
  boot();
  Files published = installedFiles();
  published["a.txt"] = "A3";
  published["c.txt"] = "C";
  published["game64.zip"] = kPackage3;
  publish("1.0.0", "1.0.2", published);
  // Kept as text, so that the comparison after the failure is exact.
  const std::string previousManifest = read(update() + "version.json");

  Updater::failSwapStepForTesting(GetParam());
  const auto reports = check();
  // The failure is switched off again, so the second check below can complete the swap.
  Updater::failSwapStepForTesting(std::nullopt);

  if (GetParam() == Updater::SwapStep::RemoveOldUpdate) {
    // The new content is complete in place; only the cleanup is left.
    EXPECT_EQ(last(reports).code, UPDATE_DONE);
    EXPECT_EQ(read(update() + "a.txt"), "A3");
    EXPECT_EQ(loadedTag(), "\"v3\"");
    EXPECT_TRUE(exists(writable() + "URes.old"));
    // The next boot finds both folders, keeps URes and removes the one left aside.
    Updater::reset();
    boot();
    EXPECT_FALSE(exists(writable() + "URes.old"));
    EXPECT_EQ(read(update() + "a.txt"), "A3");
    return;
  }
  EXPECT_EQ(last(reports).code, UPDATE_NET_ERROR);
  EXPECT_EQ(last(reports).param1, -1);
  EXPECT_EQ(read(update() + "version.json"), previousManifest);
  // The file set is as before: c.txt has not slipped in, and nothing has been lost.
  EXPECT_EQ(filesUnder(update()), (std::set<std::string>{"a.txt", "game64.zip", "version.json"}));
  EXPECT_EQ(read(paths_.fullPathFor("a.txt")), "A2");
  // Code and files must belong together, so after a failed activation the v2 package has to be the
  // loaded one again.
  EXPECT_EQ(loadedTag(), "\"v2\"");
  EXPECT_FALSE(exists(writable() + "URes.old"));
  // The flag is still set, so the app can check again without another boot.
  EXPECT_TRUE(Updater::isInited());

  takeRequests();
  EXPECT_EQ(last(check()).code, UPDATE_DONE);
  EXPECT_EQ(takeRequests(), std::vector<std::string>{"/version.json"});  // resumed from the download folder
  EXPECT_EQ(read(update() + "a.txt"), "A3");
  EXPECT_EQ(read(update() + "c.txt"), "C");
  EXPECT_EQ(loadedTag(), "\"v3\"");
}

INSTANTIATE_TEST_SUITE_P(EachStep, UpdaterSwapFailure,
                         ::testing::Values(Updater::SwapStep::PruneDownload, Updater::SwapStep::MoveUpdateAside,
                                           Updater::SwapStep::MoveDownloadIntoPlace,
                                           Updater::SwapStep::ActivateNew, Updater::SwapStep::RemoveOldUpdate),
                         [](const ::testing::TestParamInfo<Updater::SwapStep>& info) -> std::string {
                           // Names the test after its step, so a failing step can be read from the
                           // test's name.
                           switch (info.param) {
                             case Updater::SwapStep::PruneDownload: return "PruneDownload";
                             case Updater::SwapStep::MoveUpdateAside: return "MoveUpdateAside";
                             case Updater::SwapStep::MoveDownloadIntoPlace: return "MoveDownloadIntoPlace";
                             case Updater::SwapStep::ActivateNew: return "ActivateNew";
                             case Updater::SwapStep::RemoveOldUpdate: return "RemoveOldUpdate";
                           }
                           return "Step";
                         });

// A silent or trickling server cannot hold a check for ever: past the
// deadline it ends with 5, and the next check fetches only what is missing.
TEST_F(UpdaterCheck, TheDeadlineEndsASilentOrTricklingCheckAndTheNextResumes) {
  testsupport::FakeReply silent;
  // Sends nothing at all; the deadline set below comes well before the 10-second idle timeout.
  silent.stall = true;
  testsupport::FakeReply trickle = testsupport::FakeReply::text(200, std::string(4000, 'e'));
  // One byte every 0.05 s needs 200 s for 4000 bytes, yet it is never idle long enough for the
  // idle timeout. The deadline is what stops it, after about 30 bytes.
  trickle.chunkBytes = 1;
  trickle.chunkDelaySeconds = 0.05;
  const std::pair<const char*, testsupport::FakeReply> cases[] = {{"silent", silent}, {"trickle", trickle}};
  for (const auto& [name, reply] : cases) {
    SCOPED_TRACE(name);
    engine::fs::removeFolder(writable());
    Updater::reset();
    boot();
    takeRequests();
    // Applied after boot() and before check(), and still in force for the resumed check, which has
    // little left to fetch.
    reconfigure([](Updater::Environment& env) { env.deadline = std::chrono::milliseconds(1500); });
    Files published = installedFiles();
    published["a.txt"] = "A2";
    published["e.txt"] = std::string(4000, 'e');
    publish("1.0.0", "1.0.1", published);
    failFile("e.txt", reply);
    // Measured on the frame clock, the one the harness steps, so the tolerance of 0.1 s is in
    // frame time.
    const double start = engine::clock::frameSeconds();
    const auto reports = check();
    EXPECT_EQ(last(reports).code, UPDATE_NET_ERROR);
    EXPECT_EQ(last(reports).param1, -1);
    EXPECT_NEAR(engine::clock::frameSeconds() - start, 1.5, 0.1) << "ends at the deadline of the frame clock";
    EXPECT_EQ(read(download() + "a.txt"), "A2") << "complete files are kept";
    EXPECT_FALSE(exists(update()));
    // Frees the held connection, and the next line drops the requests of the first check from the
    // list, so the resumed one is counted alone.
    server_.releaseStalled();
    takeRequests();

    failFile("e.txt", reply, 0);
    const auto resumed = check();
    EXPECT_EQ(last(resumed).code, UPDATE_DONE);
    EXPECT_EQ(takeRequests(), (std::vector<std::string>{"/version.json", "/e.txt"}));
    EXPECT_EQ(read(update() + "e.txt"), std::string(4000, 'e'));
    // The edit would otherwise stay in the environment, so a long deadline is set before the next
    // case boots.
    reconfigure([](Updater::Environment& env) { env.deadline = std::chrono::milliseconds(120'000); });
  }
}

// File keys may be as long as a file name; the download's temporary name
// does not make them longer.
TEST_F(UpdaterCheck, AFileKeyOfTheLongestNameUpdates) {
  // 255 characters is the usual limit for one file name, so a temporary name made by adding a
  // suffix to the key could not be created.
  const std::string key(255, 'k');
  Files published = installedFiles();
  published[key] = "long";
  publish("1.0.0", "1.0.1", published);
  EXPECT_EQ(last(check()).code, UPDATE_DONE);
  EXPECT_EQ(read(update() + key), "long");
}

}  // namespace
}  // namespace updatetest
