/*
 * Drives the home screen through the real managers and tables, replacing just the lesson templates
 * with empty scenes. The constructor registers a stub under each template path and the destructor
 * takes the same paths out again. Tests set the learned lessons and the frame first, then call
 * showHome(), which plays time forward until the list is built. The row and card lookups start
 * from the scene running at that moment, so their pointers go stale when a scene or a row is
 * replaced.
 */
#include "HomeFixture.h"


#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/TableView.h"
#include "app/views/BaseLayer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace {

class TemplateStub : public BaseScene {
 public:
  std::string_view className() const override { return "TemplateStub"; }
};

}  // namespace

HomeTest::HomeTest() {
  for (const TempletRecord& templet : TempletConfig()) {
    registerScene(templet.path, [](const Args&) { return engine::make<TemplateStub>(); });
    stubs_.push_back(templet.path);
  }
}

HomeTest::~HomeTest() {
  for (const std::string& path : stubs_) unregisterScene(path);
}

void HomeTest::fit(float w, float h) {
  // A failed assertion returns from this helper but does not stop the calling test.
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
  // One frame brings the scene in, the delay lets its start run, and two more frames let the jump
  // settle and the rows load. The result is null if another scene is running.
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
  // Rows exist without content until they come near the view, so an empty row is a normal case and
  // gives null.
  if (!r || r->getChildren().empty()) return nullptr;
  return r->getChildren().front()->getChildByName("ItemCell");
}

// Positions count from 1 and the table from 0; at() throws for a position outside the table.
int HomeTest::lessonAt(int position) { return CourseConfig().at(static_cast<std::size_t>(position - 1)).id; }

std::string HomeTest::dialogText() const {
  auto dialog = UiMgr::getLayerByName("DialogLayer");
  if (!dialog) return "";
  auto* text = engine::testing::findAs<engine::ui::Text>(dialog.get(), "Text_msg");
  return text ? text->getString() : "";
}

std::string HomeTest::runningScene() const {
  return harness.scene() ? std::string(harness.scene()->className()) : "";
}
