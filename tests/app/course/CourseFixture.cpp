#include "CourseFixture.h"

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

CourseTest::CourseTest() {
  config::reset();
  engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/tests/app/course/fixtures/", POPOLO_SOURCE_DIR "/res/"});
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
  const std::string why = LessonTables::loadFromTexts(readText(data + "TempletConfig.json"),
                                                      readText(data + "StudyOrders.json"),
                                                      readText(data + "CourseConfig.json"));
  EXPECT_EQ(why, "");
  registerAppScreens();
  registerScene("MainScene", [](const Args&) { return engine::make<HomeStub>(); });
  registerTestTemplets();
  UiMgr::showScene("MainScene");
  harness.frames(1);
}

CourseTest::~CourseTest() {
  unregisterTestTemplets();
  UiMgr::reset();
  TvMgr::reset();
  CourseMgr::reset();
  PlayerInfoMgr::reset();
  LessonTables::reset();
  app.reset();
  services() = Services{};
  config::reset();
}

void CourseTest::startLesson(int courseId, int step, int position) {
  CourseMgr::start(courseId, step, position);
  harness.frames(1);
}

courseResultLayer* CourseTest::playToResult(double seconds) {
  for (double t = 0; t < seconds && !resultPopup(); t += engine::testing::Harness::kFrame) harness.frames(1);
  return resultPopup();
}

courseResultLayer* CourseTest::resultPopup() const {
  return dynamic_cast<courseResultLayer*>(UiMgr::getLayerByName(CourseMgr::kResultLayer).get());
}

TestTemplet* CourseTest::templet() const { return dynamic_cast<TestTemplet*>(harness.scene()); }

void CourseTest::learnLessons(int count) {
  CourseResults results;
  for (int p = 0; p < count; ++p) results.push_back({CourseConfig().at(static_cast<std::size_t>(p)).id, 1});
  PlayerInfoMgr::updateCourseInfoForStudied(results);
}

std::vector<std::string> CourseTest::lessonLines() const {
  std::vector<std::string> lines;
  for (const auto& line : capture.lines()) {
    if (line.text.rfind("lesson ", 0) == 0) lines.push_back(line.text);
  }
  return lines;
}

int CourseTest::linesContaining(const std::string& text) const {
  int count = 0;
  for (const auto& line : capture.lines()) count += line.text.find(text) != std::string::npos ? 1 : 0;
  return count;
}

std::vector<std::string> CourseTest::effectsPlayed() const {
  std::vector<std::string> paths;
  const std::string root = POPOLO_SOURCE_DIR "/res/";
  for (const auto& record : audio.played()) {
    if (record.music) continue;
    paths.push_back(record.path.rfind(root, 0) == 0 ? record.path.substr(root.size()) : record.path);
  }
  return paths;
}

std::string CourseTest::lastMusic() const {
  const std::string root = POPOLO_SOURCE_DIR "/res/";
  for (auto it = audio.played().rbegin(); it != audio.played().rend(); ++it) {
    if (it->music) return it->path.rfind(root, 0) == 0 ? it->path.substr(root.size()) : it->path;
  }
  return {};
}

void CourseTest::tapNode(engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Size size = node->getContentSize();
  harness.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
}
