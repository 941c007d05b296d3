// The home screen in a real window for a new player and for one with stars,
// on 16:10, 16:9 and 4:3 frames: the category buttons and the cards whole on
// the screen, the chosen category filled, the current lesson's badge, the
// locks and the won stars drawn where the layout puts them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PopupWindow.h"
#include "app/app/Services.h"
#include "app/data/LessonTables.h"
#include "app/data/CourseData.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/MainScene.h"
#include "app/utils/TableView.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/host/ScriptedHost.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ListView.h"
#include "src/config.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

constexpr Color4B kRed{250, 82, 70, 255};      // simple finals: card frame, chosen button
constexpr Color4B kBlue{40, 140, 245, 255};    // initials
constexpr Color4B kWhite{255, 255, 255, 255};  // a button not chosen
constexpr Color4B kCream{255, 250, 238, 255};  // the card's face
constexpr Color4B kGold{255, 196, 40, 255};    // a won star
constexpr Color4B kLock{168, 170, 186, 255};   // the lock badge
constexpr Color4B kCurrent{255, 170, 30, 255};  // the current lesson's badge

bool inside(Rect inner, Rect outer) {
  return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
         inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class HomeWindow : public FramedWindowTest {
 protected:
  void SetUp() override {
    FramedWindowTest::SetUp();
    if (HasFatalFailure()) return;
    services().host = &host;
    services().store = &store;
    PlayerInfoMgr::reset();
    ASSERT_TRUE(LessonTables::load());
  }

  void TearDown() override {
    PopupWindowTest::TearDown();
    LessonTables::reset();
    PlayerInfoMgr::reset();
    services().store = nullptr;
    services().host = nullptr;
  }

  MainScene* home() const { return dynamic_cast<MainScene*>(harness.scene()); }
  Node* cell(int position) const {
    auto* row = TableView::getCellItemByIndex(home()->listView(), position);
    if (!row || row->getChildren().empty()) return nullptr;
    return row->getChildren().front()->getChildByName("ItemCell");
  }
  Node* part(int position, const char* name) const {
    Node* c = cell(position);
    return c ? c->getChildByName(name) : nullptr;
  }
  Rect toPixels(Rect r) const {
    return {r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale};
  }
  int count(const Image& shot, Rect r, Color4B want, int tolerance = 12) const {
    return pixels::count(shot, toPixels(r), want, tolerance);
  }
  // Shows the home screen and plays past the pop-in and the markers' reveal.
  Image showHome(const std::string& name) {
    UiMgr::showScene("MainScene");
    Image shot = shoot(2.5);
    keep(shot, name + GetParam().suffix + ".png");
    return shot;
  }
  Rect screen() const {
    const Size visible = config::visibleSize();
    return {0, 0, visible.width, visible.height};
  }
  void expectButtons(const Image& shot, int chosen) {
    for (int k = 0; k < MainScene::kCategories; ++k) {
      auto* button = home()->field(MainScene::kCategoryButtons[k]);
      const Rect box = worldBox(*button);
      EXPECT_TRUE(inside(box, screen())) << MainScene::kCategoryButtons[k] << " is on the screen";
      const int white = count(shot, box, kWhite, 6);
      if (k + 1 == chosen) {
        EXPECT_LT(white, box.size.width * box.size.height * 0.25f) << "the chosen button is filled";
      } else {
        EXPECT_GT(white, box.size.width * box.size.height * 0.4f) << MainScene::kCategoryButtons[k] << " is white";
      }
    }
  }

  fs::TemporaryFolder folder{"popolo-home-window"};
  storage::KeyValueStore store{folder / "UserDefault.json"};
  host::ScriptedHost host;
};

TEST_P(HomeWindow, ANewPlayerSeesTheFirstLessonReadyAndTheOthersLocked) {
  const Image shot = showHome("HomeNewPlayer");
  ASSERT_NE(home(), nullptr);
  expectButtons(shot, 1);
  // Cards 1 to 4 are whole on the screen, in red with a cream face.
  for (int p = 1; p <= 4; ++p) {
    ASSERT_NE(cell(p), nullptr) << p;
    const Rect card = worldBox(*cell(p));
    EXPECT_TRUE(inside(card, screen())) << "card " << p << " is on the screen";
    EXPECT_GT(count(shot, card, kRed), 3000) << "card " << p;
    EXPECT_GT(count(shot, card, kCream, 6), 8000) << "card " << p;
  }
  EXPECT_GT(count(shot, worldBox(*part(1, "Image_lock")), kCurrent, 14), 800) << "the current lesson's badge";
  for (int p = 2; p <= 4; ++p) EXPECT_GT(count(shot, worldBox(*part(p, "Image_lock")), kLock, 10), 800) << p;
  for (int p = 1; p <= 4; ++p)
    for (const char* name : {"star1", "star2", "star3"})
      EXPECT_EQ(count(shot, worldBox(*part(p, name)), kGold, 12), 0) << "no star is won yet";
}

TEST_P(HomeWindow, APlayerWithStarsSeesThemUnderTheLearnedCards) {
  CourseResults results;
  const int stars[] = {3, 2, 1, 3, 3, 2, 1, 2};  // lessons at positions 1 to 8
  for (int p = 0; p < 8; ++p) results.push_back({CourseConfig()[p].id, stars[p]});
  PlayerInfoMgr::updateCourseInfoForStudied(results);
  courseData().learnIndex = PlayerInfoMgr::getStudiedCnt();  // learned before this visit: no card reward
  const Image shot = showHome("HomeWithStars");
  ASSERT_NE(home(), nullptr);
  expectButtons(shot, 2);
  // The row starts at position 11: the current lesson (9, "p") stands third from the right.
  for (int p = 7; p <= 11; ++p) ASSERT_NE(cell(p), nullptr) << p;
  const Rect current = worldBox(*cell(9));
  EXPECT_TRUE(inside(current, screen()));
  EXPECT_GT(count(shot, current, kBlue), 3000) << "an initial's card is blue";
  EXPECT_GT(count(shot, worldBox(*part(9, "Image_lock")), kCurrent, 14), 800);
  EXPECT_GT(count(shot, worldBox(*part(10, "Image_lock")), kLock, 10), 800);

  // Back to the first lessons, as a child would go: their stars under the cards.
  const Rect simpleFinals = worldBox(*home()->field("Button_dym"));
  harness.tap(simpleFinals.getMidX(), simpleFinals.getMidY());
  const Image first = shoot(0.3);
  keep(first, std::string("HomeWithStarsFirst") + GetParam().suffix + ".png");
  for (int p = 1; p <= 4; ++p) {
    ASSERT_NE(cell(p), nullptr) << p;
    EXPECT_TRUE(inside(worldBox(*cell(p)), screen())) << p;
    EXPECT_FALSE(part(p, "Image_lock")->isVisible());
    int won = 0;
    for (const char* name : {"star1", "star2", "star3"}) {
      const Rect star = worldBox(*part(p, name));
      EXPECT_TRUE(inside(star, screen())) << name << " of card " << p;
      if (count(first, star, kGold, 12) > 150) ++won;
    }
    EXPECT_EQ(won, stars[p - 1]) << "stars under card " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, HomeWindow,
                         ::testing::Values(WindowFrame{1280, 800, ""}, WindowFrame{1280, 720, "-1280x720"},
                                           WindowFrame{1024, 768, "-1024x768"}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
