#include "WritingFixture.h"

#include <fstream>
#include <sstream>

#include "app/app/Services.h"
#include "app/data/LessonTables.h"
#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/drawalphabet/node/Pen.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scheduler.h"
#include "src/config.h"

namespace {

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

WritingTest::WritingTest(engine::Size visible) : harness(visible) {
  config::reset();
  engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/res/"});
  settings.set("platform", "windows");
  store = std::make_unique<engine::storage::KeyValueStore>(folder.path() + "UserDefault.json");
  services().settings = &settings;
  services().audio = &audio;
  services().store = store.get();
  app = std::make_unique<MyApp>();
  harness.director().getScheduler().scheduleUpdate("test.audio", engine::Scheduler::kPrioritySystem,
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
  EXPECT_EQ(WriteConfigs::loadFromText(readText(POPOLO_SOURCE_DIR "/app/drawalphabet/config/WriteConfigs.json")), "");
  registerAppScreens();
  registerScene("MainScene", [](const Args&) { return engine::make<HomeStub>(); });
  UiMgr::showScene("MainScene");
  harness.frames(1);
}

WritingTest::~WritingTest() {
  UiMgr::reset();
  TvMgr::reset();
  CourseMgr::reset();
  PlayerInfoMgr::reset();
  LessonTables::reset();
  WriteConfigs::reset();
  app.reset();
  services() = Services{};
  config::reset();
}

void WritingTest::startWriting(const std::string& item) {
  for (const CourseRecord& lesson : CourseConfig()) {
    if (lesson.content != item) continue;
    CourseMgr::start(lesson.id, 3);
    harness.frames(2);
    return;
  }
  FAIL() << "no lesson of " << item;
}

Writing* WritingTest::writing() const { return dynamic_cast<Writing*>(harness.scene()); }

bool WritingTest::penActive() const {
  Writing* w = writing();
  return w && w->_pen && w->_pen->getScaleX() == 1.f && !w->_pen->isFinished();
}

bool WritingTest::waitUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += engine::testing::Harness::kFrame) {
    if (done()) return true;
    harness.frames(1);
  }
  return done();
}

bool WritingTest::waitForStroke(double seconds) {
  return waitUntil([this] {
    Writing* w = writing();
    if (!w) return false;
    if (penActive()) return true;
    return !w->_pen && !w->_fruitDot.empty() && w->_fruitDot.front()->isVisible() &&
           w->_fruitDot.front()->getOpacity() == 255;
  }, seconds);
}

std::vector<engine::Vec2> WritingTest::strokePoints() const {
  return writing()->_pen->_moveClass.crtMovePoints;
}

void WritingTest::traceStroke() {
  const auto points = strokePoints();
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (!penActive()) return;
    const engine::Vec2 from = writing()->_pen->getPosition();
    harness.drag(from, points[i], 12);
  }
}

void WritingTest::tracePass() {
  const int count = writing()->record()->drawNum;
  for (int k = 0; k < count; ++k) {
    ASSERT_TRUE(waitForStroke()) << "stroke " << k + 1;
    if (writing()->_pen) {
      traceStroke();
    } else {
      auto* target = writing()->_fruitDot.front().get();
      harness.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
    }
    harness.frames(2);
  }
}

std::vector<std::string> WritingTest::effectsPlayed() const {
  std::vector<std::string> paths;
  const std::string root = POPOLO_SOURCE_DIR "/res/";
  for (const auto& record : audio.played()) {
    if (record.music) continue;
    paths.push_back(record.path.rfind(root, 0) == 0 ? record.path.substr(root.size()) : record.path);
  }
  return paths;
}

int WritingTest::linesContaining(const std::string& text) const {
  int count = 0;
  for (const auto& line : capture.lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
  return count;
}
