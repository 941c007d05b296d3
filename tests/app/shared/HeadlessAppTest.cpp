/*
 * Builds the app on the harness's virtual clock with headless audio and the lesson tables read
 * from the source tree, setting no host or HTTP client. The design config is fitted before the
 * harness exists, because the result sizes the harness; the services are filled before the app is
 * made, and the managers are reset before the screens are registered. Scene tests derive from the
 * fixture, act through showHomeStub() and tapNode(), and read the outcome from the captured log
 * and the audio engine's record of what it played.
 */
#include "HeadlessAppTest.h"

#include <fstream>
#include <sstream>

#include "app/app/Services.h"
#include "app/data/LessonTables.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/BaseScene.h"
#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scheduler.h"
#include "src/config.h"

namespace {

class HomeStub : public BaseScene {
 public:
  std::string_view className() const override { return "MainScene"; }
};

// Resets the design config (fitted to the frame when one is given) and
// answers the harness's visible size.
engine::Size prepareConfig(const HeadlessAppSetup& setup) {
  config::reset();
  if (setup.frameWidth <= 0) return setup.visible;
  const auto fit = config::fitFrame(setup.frameWidth, setup.frameHeight);
  EXPECT_TRUE(fit);
  // A failed fit is recorded as a test failure, and the setup's own size still lets the harness be
  // built.
  return fit ? fit->visibleSize : setup.visible;
}

}  // namespace

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string resourceKey(const std::string& path) {
  // The last "/res/" counts, so a folder further up may bear the same name; 5 is its length.
  // "/a/res/sound/x.ogg" gives "sound/x.ogg".
  const auto at = path.rfind("/res/");
  return at == std::string::npos ? path : path.substr(at + 5);
}

HeadlessAppTest::HeadlessAppTest(const HeadlessAppSetup& setup) : harness(prepareConfig(setup)) {
  engine::fs::searchPaths().set(setup.searchPaths.empty() ? std::vector<std::string>{POPOLO_SOURCE_DIR "/res/"}
                                                          : setup.searchPaths);
  settings.set("platform", "windows");
  store = std::make_unique<engine::storage::KeyValueStore>(folder.path() + "UserDefault.json");
  services().settings = &settings;
  services().audio = &audio;
  services().store = store.get();
  app = std::make_unique<MyApp>();
  // The frame loop's poll of the audio engine.
  harness.director().getScheduler().scheduleUpdate("test.audio", engine::Scheduler::kPrioritySystem,
                                                   [this](float) { audio.poll(); });
  SkeletonAnimMgr::reset();
  UiMgr::reset();
  TvMgr::reset();
  AudioMgr::reset();
  PlayerInfoMgr::reset();
  CourseMgr::reset();
  const std::string data = POPOLO_SOURCE_DIR "/app/data/";
  // An empty answer means the three tables were accepted; any other text appears in the failure.
  EXPECT_EQ(LessonTables::loadFromTexts(readText(data + "TempletConfig.json"), readText(data + "StudyOrders.json"),
                                        readText(data + "CourseConfig.json")),
            "");
  registerAppScreens();
}

HeadlessAppTest::~HeadlessAppTest() {
  UiMgr::reset();
  TvMgr::reset();
  CourseMgr::reset();
  PlayerInfoMgr::reset();
  LessonTables::reset();
  app.reset();
  // Cleared here because the members it points to are destroyed right after this body.
  services() = Services{};
  engine::fs::searchPaths().set({});
  config::reset();
}

void HeadlessAppTest::showHomeStub() {
  // Registered after the app's screens, so the name now leads to the stub and not to the real home
  // scene.
  registerScene("MainScene", [](const Args&) { return engine::make<HomeStub>(); });
  UiMgr::showScene("MainScene");
  harness.frames(1);
}

std::vector<std::string> HeadlessAppTest::lessonLines() const {
  std::vector<std::string> lines;
  for (const auto& line : capture.lines()) {
    if (line.text.rfind("lesson ", 0) == 0) lines.push_back(line.text);
  }
  return lines;
}

int HeadlessAppTest::linesContaining(const std::string& text) const {
  int count = 0;
  // Counts lines, not occurrences: a line that holds the text twice adds 1.
  for (const auto& line : capture.lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
  return count;
}

std::vector<std::string> HeadlessAppTest::effectsPlayed() const {
  std::vector<std::string> keys;
  for (const auto& record : audio.played()) {
    if (!record.music) keys.push_back(resourceKey(record.path));
  }
  return keys;
}

std::string HeadlessAppTest::lastMusic() const {
  // Searches backwards, so the latest music wins; when none was started the answer is an empty
  // string.
  for (auto it = audio.played().rbegin(); it != audio.played().rend(); ++it) {
    if (it->music) return resourceKey(it->path);
  }
  return {};
}

void HeadlessAppTest::tapNode(engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Size size = node->getContentSize();
  harness.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
}
