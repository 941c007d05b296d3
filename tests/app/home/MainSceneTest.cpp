// The home screen headless: where the row starts for every learned count,
// the spacing on three screen shapes, the look of learned, current and
// locked cells, the pop-in, the category buttons and every path of a cell
// tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "HomeFixture.h"
#include "app/data/LessonTables.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/TableView.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace {

using engine::testing::findAs;
using engine::testing::findByName;

constexpr int kLessons = 63;
// The template is 220 wide: rows stand 280 apart after a padding of 10 (16:10).
constexpr float kPitch = 280.f, kRowWidth = 220.f, kPadding = 10.f, kView = 1280.f;
// Positions of each category's first lesson.
constexpr int kFirst[5] = {1, 7, 30, 39, 48};

// The scroll offset that puts the right edge of a row on the right edge of the view. Row 6 ends at
// 10 + 5 x 280 + 220 = 1630, so the offset is 1280 - 1630 = -350. Row 4 ends at 1070 and already
// fits, so the offset stays at 0.
float jumpX(int position) { return std::min(0.f, kView - (kPadding + (position - 1) * kPitch + kRowWidth)); }

// The category of the last learned position: 6 learned lessons give category 1 and 7 give category
// 2. The first positions ascend, so the last match in the loop wins.
int categoryOf(int studied) {
  int category = 1;
  for (int k = 1; k < 5; ++k)
    if (studied >= kFirst[k]) category = k + 1;
  return category;
}

// Looks just at the direct children of the row's content. A missing or unloaded row gives an empty
// list. The pointers are borrowed and end with that content, so call this again after a scroll or
// a jump.
std::vector<engine::skeleton::ArmatureDisplay*> markers(engine::Node* row) {
  std::vector<engine::skeleton::ArmatureDisplay*> found;
  if (!row || row->getChildren().empty()) return found;
  for (const auto& node : row->getChildren().front()->getChildren())
    if (auto* display = dynamic_cast<engine::skeleton::ArmatureDisplay*>(node.get())) found.push_back(display);
  return found;
}

// The helpers look nodes up afresh on each call, because rows lose and regain their content while
// scrolling. They use home() and list() unchecked, so a test first asserts that showHome()
// succeeded.
class MainSceneTest : public HomeTest {
 protected:
  engine::ui::ImageView* image(int position, const char* name) const {
    return findAs<engine::ui::ImageView>(cell(position), name);
  }
  // Reads the node's own flag, not that of its parents; a node that is not found counts as hidden.
  bool shown(int position, const char* name) const {
    auto* node = findByName(cell(position), name);
    return node && node->isVisible();
  }
  engine::ui::Widget* button(const char* name) const { return home()->field<engine::ui::Widget>(name); }
  // 0 at the left end, and more negative the further the list is scrolled to the right.
  float innerX() const { return list()->getInnerContainerPosition().x; }
};

TEST_F(MainSceneTest, StartPositionForEveryLearnedCount) {
  for (int studied = 0; studied <= kLessons; ++studied) {
    SCOPED_TRACE("learned " + std::to_string(studied));
    // Clears the lessons of the previous pass, so each count starts from an empty record.
    PlayerInfoMgr::reset();
    learnLessons(studied);
    ASSERT_NE(showHome(), nullptr);
    int expected = studied == 0 ? 1 : studied;
    // From three learned lessons on, the view ends two rows after the current one. With 10 learned
    // the current lesson is 11 and the target is 13, an offset of 1280 - 3590 = -2310. Near the
    // end the target stops at row 63.
    if (studied > 2) expected = std::min(studied + 3, kLessons);
    EXPECT_EQ(MainScene::startPosition(studied, kLessons), expected);
    EXPECT_FLOAT_EQ(innerX(), jumpX(expected));
    EXPECT_EQ(home()->curTypeIndex(), categoryOf(studied));
    // Above 60 there are fewer than two rows after the current lesson, so the rule no longer
    // holds.
    if (studied >= 3 && studied <= 60) {
      // The current lesson stands third from the right edge.
      const float rightOfCurrentPlusTwo = innerX() + kPadding + (studied + 2) * kPitch + kRowWidth;
      EXPECT_FLOAT_EQ(rightOfCurrentPlusTwo, kView);
    }
    if (studied < kLessons) {
      ASSERT_NE(cell(studied + 1), nullptr) << "the current lesson is built";
      // The card may still be growing at this moment, so the scale it is heading for is read
      // instead of the present one. The fallback of 0 makes a missing property fail.
      EXPECT_FLOAT_EQ(cell(studied + 1)->getPropertyOr<float>("finalScale", 0.f), MainScene::kCurrentScale);
    }
  }
}

TEST_F(MainSceneTest, EdgeCountsOfTheJump) {
  // The pairs stand around the breaks in the rule: 2 still maps to itself, 3 is the first to add
  // three, and 60 is the first to land on the last row.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 6}, {60, 63}, {61, 63}, {62, 63}, {63, 63}};
  for (auto [studied, position] : cases) EXPECT_EQ(MainScene::startPosition(studied, kLessons), position) << studied;
}

TEST_F(MainSceneTest, SpacingFollowsTheArtOffset) {
  struct Shape {
    float w, h;
    float margin, padding;
    float listWidth, listX;
  };
  // 16:9 crops 40 above and below: g = 220 x 40 / 800 = 11.
  const Shape shapes[] = {{1280, 800, 60, 10, 1280, 0},
                          {1280, 720, 49, 4.5f, 1280, 0},
                          {1920, 1080, 49, 4.5f, 1280, 0},
                          {1024, 768, 60, 10, 800.f * 4 / 3, (1280 - 800.f * 4 / 3) / 2}};
  // With g = 11 the margin is 60 - 11 = 49 and the padding 10 - 11 / 2 = 4.5. 1280 x 720 and 1920
  // x 1080 give equal results because both show 1280 x 720. On 4:3 the offset is 0, so the spacing
  // stays, but the list narrows to 1066.67 and moves in by 106.67.
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)));
    fit(s.w, s.h);
    ASSERT_NE(showHome(), nullptr);
    EXPECT_FLOAT_EQ(list()->getItemsMargin(), s.margin);
    EXPECT_FLOAT_EQ(list()->getPadding().left, s.padding);
    EXPECT_FLOAT_EQ(list()->getPadding().right, s.padding);
    EXPECT_NEAR(list()->getContentSize().width, s.listWidth, 0.01);
    EXPECT_NEAR(list()->getPositionX(), s.listX, 0.01);
    // Asks the calculation directly as well, so a failure shows whether the formula or its use in
    // the list went wrong.
    const MainScene::Spacing spacing = MainScene::spacing(kRowWidth, UiMgr::getOffsetY());
    EXPECT_FLOAT_EQ(spacing.margin, s.margin);
    // Row 2 follows row 1 after the gap.
    EXPECT_FLOAT_EQ(row(2)->getPositionX() - row(1)->getPositionX(), kRowWidth + s.margin);
    EXPECT_FLOAT_EQ(row(1)->getPositionX(), s.padding);
  }
}

TEST_F(MainSceneTest, ANewPlayerSeesTheFirstLessonCurrentAndTheRestLocked) {
  ASSERT_NE(showHome(), nullptr);
  // Every lesson has a row from the start, which gives the list its full length; what is loaded
  // later is the content inside a row.
  EXPECT_EQ(TableView::getCellItems(list()).size(), std::size_t(kLessons));
  EXPECT_EQ(row(1)->getName(), "lesson_100");
  EXPECT_EQ(row(63)->getName(), "lesson_" + std::to_string(lessonAt(63)));
  EXPECT_FALSE(home()->field("Panel_itemTempl")->isVisible());
  EXPECT_FLOAT_EQ(innerX(), 0.f);
  EXPECT_EQ(home()->curTypeIndex(), 1);
  // This lock picture marks the current lesson, and the one in the loop below marks a locked
  // lesson.
  EXPECT_EQ(image(1, "Image_lock")->getImage(), "mainIcon/zt03.png");
  for (int p = 2; p <= 5; ++p) {
    EXPECT_EQ(image(p, "Image_lock")->getImage(), "mainIcon/zt00.png") << p;
    EXPECT_TRUE(shown(p, "Image_lock"));
  }
  for (const char* star : {"star1", "star2", "star3", "star1_0", "star2_0", "star3_0"}) EXPECT_FALSE(shown(1, star));
  EXPECT_FALSE(cell(12)) << "rows beyond the load window hold nothing";
  EXPECT_FALSE(home()->field("Panel_mask")->isVisible());
  EXPECT_FALSE(home()->field("Panel_kaBg")->isVisible());
  for (const char* entry : {"Button_parent", "Button_pinYin", "Button_introduction"})
    EXPECT_TRUE(home()->field(entry)->isVisible()) << entry;
  for (const char* hidden : {"Button_test", "Button_testScene"}) EXPECT_FALSE(home()->field(hidden)->isVisible()) << hidden;
}

TEST_F(MainSceneTest, CellsShowTheirCategoryItemIconAndStars) {
  giveStars({{101, 2}, {102, 3}, {103, 1}, {200, 3}});  // position 1 (lesson 100) has none
  // The count comes from the number of records, not from the positions. Four records make
  // positions 1 to 4 learned, although lesson 100 has no record and lesson 200 stands further on.
  ASSERT_EQ(PlayerInfoMgr::getStudiedCnt(), 4);
  ASSERT_NE(showHome(), nullptr);
  TableView::jumpTo(list(), 6);  // rows 1 to 6 on screen
  harness.frames(2);
  // Learned by position but without stars: no stars, no frames, no lock.
  for (const char* node : {"Image_lock", "star1", "star1_0", "star2_0", "star3_0"}) EXPECT_FALSE(shown(1, node)) << node;
  // Two stars: the first two and all three frames.
  EXPECT_TRUE(shown(2, "star1") && shown(2, "star2"));
  EXPECT_FALSE(shown(2, "star3"));
  EXPECT_TRUE(shown(2, "star1_0") && shown(2, "star2_0") && shown(2, "star3_0"));
  EXPECT_TRUE(shown(3, "star3"));
  EXPECT_TRUE(shown(4, "star1") && !shown(4, "star2"));
  // Position 5 is the current lesson; 6 is locked and writes ü.
  EXPECT_EQ(image(5, "Image_lock")->getImage(), "mainIcon/zt03.png");
  EXPECT_EQ(image(6, "Image_lock")->getImage(), "mainIcon/zt00.png");
  EXPECT_EQ(findAs<engine::ui::Text>(cell(6), "Text_py")->getString(), "ü");
  EXPECT_EQ(findAs<engine::ui::Text>(cell(1), "Text_py")->getString(), "ɑ");
  EXPECT_EQ(findAs<engine::ui::Text>(cell(1), "Text_name")->getString(), "单韵母");
  auto* card = dynamic_cast<engine::ui::ImageView*>(cell(1));
  EXPECT_EQ(card->getImage(), "mainIcon/pinyin_dym_bg.png");
  EXPECT_EQ(image(2, "pinyinIcon")->getImage(), "PinyinKa/dym_o.png");
  EXPECT_FLOAT_EQ(image(2, "pinyinIcon")->getScaleX(), 0.6f);

  // The last row lies outside the loaded window until the list jumps there, so its card could not
  // be read before.
  TableView::jumpTo(list(), 63);
  harness.frames(2);
  EXPECT_EQ(findAs<engine::ui::Text>(cell(63), "Text_name")->getString(), "整体认读");
  EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(cell(63))->getImage(), "mainIcon/pinyin_zt_bg.png");
}

TEST_F(MainSceneTest, AllLearnedShowsEveryStarAndNoCurrentLesson) {
  learnLessons(kLessons, 3);
  ASSERT_NE(showHome(), nullptr);
  EXPECT_EQ(home()->curTypeIndex(), 5);
  // Only rows near the view hold a card, so several stops are made along the list and rows without
  // content are skipped at each one.
  for (int target : {63, 40, 20, 1}) {
    TableView::jumpTo(list(), target);
    harness.frames(2);
    for (int p = 1; p <= kLessons; ++p) {
      if (!cell(p)) continue;
      EXPECT_FALSE(shown(p, "Image_lock")) << p;
      EXPECT_TRUE(shown(p, "star3")) << p;
      // Markers belong to the current lesson, and with all 63 learned there is none.
      EXPECT_TRUE(markers(row(p)).empty()) << p;
    }
  }
}

TEST_F(MainSceneTest, TheFirstWindowPopsInOneCellAfterAnotherLaterCellsDoNot) {
  // One learned lesson makes row 2 the current one, near enough to the start to be part of the
  // first window.
  learnLessons(1);
  UiMgr::showScene("MainScene");
  harness.frames(1);
  EXPECT_TRUE(TableView::getCellItems(list()).front()->getChildren().empty()) << "nothing before the start";
  harness.advance(MainScene::kStartDelay);
  harness.frames(1);
  ASSERT_TRUE(home()->isFirstShow());
  ASSERT_NE(cell(4), nullptr);
  EXPECT_FLOAT_EQ(cell(4)->getScaleX(), 0.f);
  // Cell n (from 0) waits 0.3 n, then grows in 0.4 s.
  harness.advance(0.3 * 3 + 0.1);
  // 1.0 s have passed: card 4 began at 0.9 s and is growing, while card 5 waits until 1.2 s.
  EXPECT_GT(cell(4)->getScaleX(), 0.f);
  EXPECT_FLOAT_EQ(cell(5)->getScaleX(), 0.f);
  harness.advance(0.4);
  // At 1.4 s card 4 is past its end at 0.9 + 0.4 = 1.3 s.
  EXPECT_NEAR(cell(4)->getScaleX(), 1.f, 1e-4);
  EXPECT_NEAR(cell(4)->getPositionY(), findByName(home()->field("Panel_itemTempl"), "ItemCell")->getPositionY(), 1e-3)
      << "back where it started";
  // The current lesson grows to 1.2; its markers show 1.2 s after it was built.
  auto shownMarkers = [this] {
    // Fetches the markers again on each call, because the row's content is rebuilt by the jumps
    // further down.
    int n = 0;
    for (auto* m : markers(row(2))) n += m->isVisible();
    return n;
  };
  // Both markers exist from the time the card is built; what comes later is their visibility.
  EXPECT_EQ(markers(row(2)).size(), 2u);
  harness.advance(2.0);
  EXPECT_NEAR(cell(2)->getScaleX(), 1.2f, 1e-4);
  EXPECT_EQ(shownMarkers(), 2);

  // A category button ends the first show: cells built now stand at once.
  tapNode(button("Button_ztrd"));
  harness.frames(2);
  EXPECT_FALSE(home()->isFirstShow());
  ASSERT_NE(cell(50), nullptr);
  EXPECT_FLOAT_EQ(cell(50)->getScaleX(), 1.f);
  // Going far away dropped the content of row 2, so coming back builds it anew. With the first
  // show over it must appear at full size, without growing.
  tapNode(button("Button_dym"));
  harness.frames(2);
  ASSERT_NE(cell(2), nullptr) << "built again";
  EXPECT_FLOAT_EQ(cell(2)->getScaleX(), 1.2f);
  EXPECT_EQ(shownMarkers(), 2) << "markers at once";
}

TEST_F(MainSceneTest, CategoryButtonsJumpAndFollowTheScroll) {
  ASSERT_NE(showHome(), nullptr);
  // One digit per button in category order, 0 for the disabled one. "01111" means that the first
  // category is chosen.
  auto enabledButtons = [this] {
    std::string out;
    for (const char* name : MainScene::kCategoryButtons) out += button(name)->isEnabled() ? "1" : "0";
    return out;
  };
  EXPECT_EQ(enabledButtons(), "01111");
  EXPECT_EQ(home()->innerIndex(), (std::array<int, 5>{1, 7, 30, 39, 48}));
  struct Case {
    const char* button;
    int position;  // of the jump: the category's first lesson third from the right
    int category;
    const char* enabled;
  };
  // The target is the category's first lesson plus two: 7 gives 9, an offset of 1280 - 2470 =
  // -1190. The first category stays at row 1, because its lesson already stands at the left end.
  const Case cases[] = {{"Button_sm", 9, 2, "10111"},    {"Button_fym", 32, 3, "11011"},
                        {"Button_qhbym", 41, 4, "11101"}, {"Button_ztrd", 50, 5, "11110"},
                        {"Button_dym", 1, 1, "01111"}};
  for (const Case& c : cases) {
    tapNode(button(c.button));
    harness.frames(2);
    EXPECT_FLOAT_EQ(innerX(), jumpX(c.position)) << c.button;
    EXPECT_EQ(home()->curTypeIndex(), c.category) << c.button;
    EXPECT_EQ(enabledButtons(), c.enabled) << c.button;
  }
  // The chosen button takes no tap.
  list()->jumpToPosition({jumpX(20), 0});
  harness.frames(2);
  // The list was moved without a button, so the category must have followed the scroll position.
  EXPECT_EQ(home()->curTypeIndex(), 2) << "scrolled into the initials";
  const float before = innerX();
  // This button is disabled for the category now shown. Were it to react, the list would go back
  // to the offset for row 9.
  tapNode(button("Button_sm"));
  harness.frames(2);
  EXPECT_FLOAT_EQ(innerX(), before);
  // Scrolling picks the category by the thresholds (a row past each category's first).
  const std::pair<int, int> scrolls[] = {{31, 3}, {30, 2}, {49, 5}, {48, 4}, {2, 1}};
  // The pairs 31 and 30, and 49 and 48, stand on both sides of a threshold and are visited from
  // high to low, so the category must also change back when scrolling left.
  for (auto [position, category] : scrolls) {
    list()->jumpToPosition({TableView::getInnerPosByIndex(list(), position), 0});
    harness.frames(2);
    EXPECT_EQ(home()->curTypeIndex(), category) << "at the jump position of row " << position;
  }
}

TEST_F(MainSceneTest, ATapOnTheCurrentOrALearnedCellStartsItsLesson) {
  // Covers the very first lesson, the current lesson after three learned ones, and a learned
  // lesson taken again.
  for (auto [studied, position] : {std::pair{0, 1}, std::pair{3, 4}, std::pair{3, 2}}) {
    SCOPED_TRACE("learned " + std::to_string(studied) + ", tap " + std::to_string(position));
    PlayerInfoMgr::reset();
    // Clears the lesson chosen in the previous pass, so the id checked below comes from this tap.
    CourseMgr::reset();
    learnLessons(studied);
    ASSERT_NE(showHome(), nullptr);
    harness.advance(3.0);  // the pop-in is over
    // Held weakly because starting the lesson replaces the home scene and may destroy the mask. A
    // strong pointer would keep the node alive, and a raw one could dangle.
    std::weak_ptr<engine::Node> mask = home()->field("Panel_mask")->weak_from_this();
    tapNode(findByName(cell(position), "Button_cell"));
    EXPECT_TRUE(mask.lock()->isVisible()) << "covered during the bounce";
    // The mask lies over the cells by now, so this tap must not start the lesson a second time.
    tapNode(findByName(cell(position), "Button_cell"));  // a second tap during the bounce
    harness.advance(0.25);
    EXPECT_EQ(CourseMgr::getCurCourseId(), lessonAt(position));
    // Passes both when the mask is gone with its scene and when it is still there but hidden.
    EXPECT_FALSE(mask.lock() && mask.lock()->isVisible());
    harness.frames(1);
    EXPECT_EQ(runningScene(), "TemplateStub");
    // Counts log lines that begin with the start message, so a doubled start fails even though the
    // running scene would look the same.
    EXPECT_EQ(std::count_if(capture.lines().begin(), capture.lines().end(),
                            [&](const auto& line) {
                              return line.text.find("lesson " + std::to_string(lessonAt(position)) + ": step 1") == 0;
                            }),
              1)
        << "one start";
    // Otherwise the lines of this pass would be counted in the next one.
    capture.clear();
  }
}

TEST_F(MainSceneTest, ALockedCellAsksToLearnTheLessonsBefore) {
  // With two learned lessons, position 3 is the current one and position 4 the first locked one.
  learnLessons(2);
  ASSERT_NE(showHome(), nullptr);
  harness.advance(3.0);
  tapNode(findByName(cell(4), "Button_cell"));
  harness.advance(0.25);
  EXPECT_EQ(dialogText(), "请先学完前面的课程哦！");
  // 0 means that no lesson was chosen, so the tap stopped before the start.
  EXPECT_EQ(CourseMgr::getCurCourseId(), 0);
  EXPECT_FALSE(home()->field("Panel_mask")->isVisible());
  harness.advance(2.5);
  EXPECT_EQ(dialogText(), "") << "the message closes itself";
  EXPECT_EQ(runningScene(), "MainScene");
}

TEST_F(MainSceneTest, WithoutSequentialLearningEveryCellStarts) {
  // Nothing is learned here, so position 5 would be locked if the switch were left on.
  config::SEQUENTIAL_LEARNING = false;
  ASSERT_NE(showHome(), nullptr);
  harness.advance(3.0);
  tapNode(findByName(cell(5), "Button_cell"));
  harness.advance(0.25);
  EXPECT_EQ(dialogText(), "");
  EXPECT_EQ(CourseMgr::getCurCourseId(), lessonAt(5));
}

TEST_F(MainSceneTest, AFailedStartStillUncoversTheScreen) {
  // Lesson 101's study order is missing: its start raises and opens nothing.
  std::string orders = R"([{"id": 1, "order": [10, 20, 30, 40, 50, [60, 70]]}])";
  // Loading returns an empty text on success. The reference from lesson 101 to order 2 passes
  // here, though just order 1 exists, so the error appears only when the lesson starts. The table
  // now holds two lessons, which puts 101 at position 2.
  EXPECT_EQ(LessonTables::loadFromTexts(
                R"([{"id": 10, "name": "t", "path": "pinyinCourse.step1.PickApple"}])", orders,
                R"([{"id": 100, "content": "a", "studyOrdeId": 1}, {"id": 101, "content": "o", "studyOrdeId": 2}])"),
            "");
  // Position 2 would be locked for a new player, and the tap would end in the dialog instead of
  // the failing start.
  config::SEQUENTIAL_LEARNING = false;
  ASSERT_NE(showHome(), nullptr);
  // Long enough for card 2, which waits 0.3 s and grows for 0.4 s.
  harness.advance(1.0);
  tapNode(findByName(cell(2), "Button_cell"));
  harness.advance(0.25);
  ASSERT_EQ(capture.errors().size(), 1u);
  EXPECT_NE(capture.errors()[0].message.find("101"), std::string::npos) << capture.errors()[0].message;
  // The mask was shown before the start failed. Left visible, it would block further taps on the
  // home screen.
  EXPECT_FALSE(home()->field("Panel_mask")->isVisible());
  harness.frames(2);
  EXPECT_EQ(runningScene(), "MainScene");
}

TEST_F(MainSceneTest, EntryPlaysTheMusicAndTheBubbles) {
  ASSERT_NE(showHome(), nullptr);
  ASSERT_FALSE(audio.played().empty());
  EXPECT_TRUE(audio.played().back().music);
  // The macro is a string literal, so the compiler joins it with the rest of the path.
  EXPECT_EQ(audio.played().back().path, POPOLO_SOURCE_DIR "/res/sound/bgm.ogg");
  auto* background = home()->field("Panel_background");
  // The bubbles must be the sole child, since the next line takes the first child without
  // searching.
  ASSERT_EQ(background->getChildrenCount(), 1u);
  auto* bubbles = dynamic_cast<engine::skeleton::ArmatureDisplay*>(background->getChildren().front().get());
  ASSERT_NE(bubbles, nullptr);
  // The centre of the 1280 x 800 art.
  EXPECT_EQ(bubbles->getPosition(), (engine::Vec2{640, 400}));
}

}  // namespace
