#include "HomeFixture.h"

#include <fstream>
#include <sstream>

#include "app/app/Services.h"
#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/TableView.h"
#include "app/views/BaseLayer.h"
#include "engine/fs/SearchPaths.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TemplateStub : public BaseScene {
 public:
  std::string_view className() const override { return "TemplateStub"; }
};

}  // namespace

HomeTest::HomeTest() {
  config::reset();
  engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/res/"});
  settings.set("platform", "windows");
  store = std::make_unique<engine::storage::KeyValueStore>(folder.path() + "UserDefault.json");
  services().settings = &settings;
  services().audio = &audio;
  services().store = store.get();
  app = std::make_unique<MyApp>();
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
  for (const TempletRecord& templet : TempletConfig()) {
    registerScene(templet.path, [](const Args&) { return engine::make<TemplateStub>(); });
    stubs_.push_back(templet.path);
  }
}

HomeTest::~HomeTest() {
  for (const std::string& path : stubs_) unregisterScene(path);
  UiMgr::reset();
  TvMgr::reset();
  CourseMgr::reset();
  PlayerInfoMgr::reset();
  LessonTables::reset();
  app.reset();
  services() = Services{};
  config::reset();
}

void HomeTest::fit(float w, float h) {
  ASSERT_TRUE(config::fitFrame(w, h));
}

void HomeTest::learnLessons(int count, int stars) {
  CourseResults results;
  for (int p = 1; p <= count; ++p) results.push_back({lessonAt(p), stars});
  PlayerInfoMgr::updateCourseInfoForStudied(results);
  courseData().learnIndex = PlayerInfoMgr::getStudiedCnt();  // learned before this visit: no card reward
}

void HomeTest::giveStars(const std::map<int, int>& stars) {
  CourseResults results;
  for (const auto& [id, star] : stars) results.push_back({id, star});
  PlayerInfoMgr::updateCourseInfoForStudied(results);
  courseData().learnIndex = PlayerInfoMgr::getStudiedCnt();
}

MainScene* HomeTest::showHome() {
  UiMgr::showScene("MainScene");
  harness.frames(1);
  harness.advance(MainScene::kStartDelay);
  harness.frames(2);
  return home();
}

MainScene* HomeTest::home() const { return dynamic_cast<MainScene*>(harness.scene()); }

engine::ui::ListView* HomeTest::list() const { return home() ? home()->listView() : nullptr; }

engine::ui::Widget* HomeTest::row(int position) const { return TableView::getCellItemByIndex(list(), position); }

engine::Node* HomeTest::cell(int position) const {
  auto* r = row(position);
  if (!r || r->getChildren().empty()) return nullptr;
  return r->getChildren().front()->getChildByName("ItemCell");
}

int HomeTest::lessonAt(int position) { return CourseConfig().at(static_cast<std::size_t>(position - 1)).id; }

void HomeTest::tapNode(engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Size s = node->getContentSize();
  harness.tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
}

std::string HomeTest::dialogText() const {
  auto dialog = UiMgr::getLayerByName("DialogLayer");
  if (!dialog) return "";
  auto* text = engine::testing::findAs<engine::ui::Text>(dialog.get(), "Text_msg");
  return text ? text->getString() : "";
}

std::string HomeTest::runningScene() const {
  return harness.scene() ? std::string(harness.scene()->className()) : "";
}
