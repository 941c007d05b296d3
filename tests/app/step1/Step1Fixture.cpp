#include "Step1Fixture.h"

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
#include "engine/audio/OggDuration.h"
#include "engine/base/Clock.h"
#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scheduler.h"
#include "src/config.h"

namespace step1test {
namespace {

const std::string kRes = POPOLO_SOURCE_DIR "/res/";

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HomeStub : public BaseScene {
 public:
  std::string_view className() const override { return "MainScene"; }
};

}  // namespace

Step1Test::Step1Test(Screen screen) {
  config::reset();
  const auto fit = config::fitFrame(screen.width, screen.height);
  harness = std::make_unique<engine::testing::Harness>(fit->visibleSize);
  engine::fs::searchPaths().set({kRes});
  settings.set("platform", "windows");
  store = std::make_unique<engine::storage::KeyValueStore>(folder.path() + "UserDefault.json");
  services().settings = &settings;
  services().audio = &audio;
  services().store = store.get();
  app = std::make_unique<MyApp>();
  // The frame loop's poll of the audio engine.
  harness->director().getScheduler().scheduleUpdate("test.audio", engine::Scheduler::kPrioritySystem,
                                                    [this](float) { audio.poll(); });
  SkeletonAnimMgr::reset();
  UiMgr::reset();
  TvMgr::reset();
  AudioMgr::reset();
  PlayerInfoMgr::reset();
  CourseMgr::reset();
  const std::string data = POPOLO_SOURCE_DIR "/app/data/";
  EXPECT_EQ(LessonTables::loadFromTexts(readText(data + "TempletConfig.json"), readText(data + "StudyOrders.json"),
                                        readText(data + "CourseConfig.json")),
            "");
  registerAppScreens();
  registerScene("MainScene", [](const Args&) { return engine::make<HomeStub>(); });
  UiMgr::showScene("MainScene");
  harness->frames(1);
}

Step1Test::~Step1Test() {
  UiMgr::reset();
  TvMgr::reset();
  CourseMgr::reset();
  PlayerInfoMgr::reset();
  LessonTables::reset();
  harness.reset();
  app.reset();
  services() = Services{};
  engine::fs::searchPaths().set({});
  config::reset();
}

void Step1Test::startLesson(int id) {
  courseId = id;
  CourseMgr::start(id);
  harness->frames(1);
}

engine::Vec2 Step1Test::centreOf(const engine::Node& node) {
  const engine::Size size = node.getContentSize();
  return node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

std::vector<Step1Test::Played> Step1Test::effects() const {
  std::vector<Played> out;
  for (const auto& record : audio.played()) {
    if (record.music) continue;
    const std::string path = record.path.rfind(kRes, 0) == 0 ? record.path.substr(kRes.size()) : record.path;
    out.push_back({path, record.time});
  }
  return out;
}

int Step1Test::timesPlayed(const std::string& path) const {
  int n = 0;
  for (const auto& e : effects()) n += e.path == path;
  return n;
}

double Step1Test::lastPlayed(const std::string& path) const {
  double at = -1;
  for (const auto& e : effects())
    if (e.path == path) at = e.time;
  return at;
}

bool Step1Test::reachedStep2() const {
  const std::string line = "lesson " + std::to_string(courseId) + ": step 2";
  for (const auto& l : capture.lines())
    if (l.text.rfind(line, 0) == 0) return true;
  return false;
}

int Step1Test::completions() const {
  int n = 0;
  for (const auto& l : capture.lines()) n += l.text.find(BaseCourseTemplet::kCompleteLog) != std::string::npos;
  return n;
}

double Step1Test::lengthOf(const std::string& path) const {
  return engine::readOggDuration(kRes + path).seconds.value_or(0.0);
}

}  // namespace step1test

namespace step1test {
double Step1Test::clock() { return engine::clock::frameSeconds(); }
}  // namespace step1test
