// The card collection: earned and unearned cards, the first category and
// row, the new-card animation and its cancelling, the card taps.
#include "ScreensFixture.h"

#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/PinyinCard.h"
#include "app/utils/TableView.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::codec::Json;

namespace {

// Drives the card screen through its buttons and reads the outcome off the node tree. A test
// chooses the won lessons with learn(), opens the screen with enter() or show(), then addresses
// cards by row and cell, both counted from 1.
class PinyinCardTest : public ScreensTest {
 public:
  // Logged in with the first `learned` lessons of the list won.
  void learn(int learned) {
    Json game = Json::object();
    for (int i = 0; i < learned; ++i) game[std::to_string(CourseConfig()[i].id)] = 2;
    logIn(Json{{"usid", "U3"}}, game);
    courseData().cardIndex = 0;  // a login sets it; these tests set it as they need
  }
  PinyinCard* cards() const { return currentAs<PinyinCard>(); }
  void enter() {
    show("PinyinCard");
    ASSERT_NE(cards(), nullptr);
    harness.frames(3);  // the jump 0.05 s later, then its frame
    harness.advance(0.1);
  }
  // Row r's content (null while the row is not loaded).
  engine::Node* row(int r) const {
    auto* placeholder = TableView::getCellItemByIndex(cards()->listView(), r);
    // A placeholder without children is a row whose content isn't loaded yet, so it gives null as
    // well.
    return placeholder && !placeholder->getChildren().empty() ? placeholder->getChildren()[0].get() : nullptr;
  }
  engine::ui::ImageView* cell(int r, int i) const {
    auto* content = row(r);
    return content ? content->getChildByName<engine::ui::ImageView>("ItemCell_" + std::to_string(i)) : nullptr;
  }
  // The cell isn't checked for null, so its row must be loaded; tests that reach for further rows
  // assert that first.
  bool earned(int r, int i) const { return cell(r, i)->getImage() == PinyinCard::kCardFront; }
  void tapCell(int r, int i) { tapNode(cell(r, i)->getChildByName("Button_cell")); }
  std::vector<std::string> effects() const {
    std::vector<std::string> paths;
    for (const auto& record : audio.played()) {
      // Drops the resource root, so results read "sound/...". Each effect path must contain that
      // part, since substr throws on npos.
      if (!record.music) paths.push_back(record.path.substr(record.path.find("sound/")));
    }
    return paths;
  }
  int positionOf(const std::string& content) const {
    for (const auto& c : CourseConfig()) if (c.content == content) return c.studyOrdeId;
    return 0;
  }
};

}  // namespace

TEST_F(PinyinCardTest, NothingLearnedShowsTheFirstCategoryFromTheTopWithNoCardEarned) {
  enter();
  EXPECT_EQ(cards()->curTypeIndex(), 1);
  EXPECT_FALSE(cards()->haveNewCard());
  EXPECT_FALSE(cards()->field<engine::ui::Widget>("Button_dym")->isEnabled());
  EXPECT_TRUE(cards()->field<engine::ui::Widget>("Button_sm")->isEnabled());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FALSE(earned(1, i)) << i;
    EXPECT_TRUE(cell(1, i)->getChildByName("py_big")->isVisible());
    EXPECT_FALSE(cell(1, i)->getChildByName("pinyinIcon")->isVisible());
  }
  // Six simple finals: the second row shows two cards and hides two cells.
  ASSERT_NE(row(2), nullptr);
  EXPECT_TRUE(cell(2, 2)->isVisible());
  EXPECT_FALSE(cell(2, 3)->isVisible());
  EXPECT_FALSE(cell(2, 4)->isVisible());
  EXPECT_EQ(cards()->listView()->getInnerContainerPosition().y,
            TableView::getInnerPosByIndex(cards()->listView(), 1));
}

TEST_F(PinyinCardTest, TheFirstLessonsCardIsEarnedAndPlaysTheNewCardAnimationHalfASecondAfterTheRowsShow) {
  learn(1);
  // show() rather than enter(), to catch the state before the animation's delay has run: the card
  // is already counted as shown in cardIndex.
  show("PinyinCard");
  EXPECT_TRUE(cards()->haveNewCard());
  EXPECT_EQ(courseData().cardIndex, 1);
  harness.advance(0.1);
  ASSERT_NE(cell(1, 1), nullptr);
  EXPECT_TRUE(earned(1, 1));
  EXPECT_FALSE(earned(1, 2));
  EXPECT_TRUE(cell(1, 1)->getChildByName("pinyinIcon")->isVisible());
  EXPECT_FLOAT_EQ(cell(1, 1)->getChildByName("pinyinIcon")->getScale(), 0.6f);
  EXPECT_FLOAT_EQ(cell(1, 1)->getChildByName("py_small")->getScale(), 0.4f);
  EXPECT_EQ(cell(1, 1)->getOpacity(), 0);
  EXPECT_EQ(cell(1, 1)->getChildByName("newCard"), nullptr);
  harness.advance(0.5);
  auto* card = cell(1, 1)->getChildByName("newCard");
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(card->getScale(), 0.85f);
  EXPECT_EQ(cell(1, 1)->getOpacity(), 0);
  harness.advance(4.0);  // start0, then start1 once
  EXPECT_EQ(cell(1, 1)->getChildByName("newCard"), nullptr);
  EXPECT_EQ(cell(1, 1)->getOpacity(), 255);
}

TEST_F(PinyinCardTest, SwitchingCategoryBeforeTheAnimationStartsSkipsItAndSwitchingBackSchedulesItAgain) {
  learn(1);
  show("PinyinCard");
  harness.advance(0.1);
  tapNode(cards()->field("Button_sm"));
  // A full second is well past the half-second delay, so a start left pending by the switch would
  // have fired by now.
  harness.advance(1.0);
  EXPECT_EQ(cards()->curTypeIndex(), 2);
  tapNode(cards()->field("Button_dym"));
  // 0.2 s falls short of the delay and the further 0.5 s goes past it, so the two checks bracket
  // the start of the newly scheduled animation.
  harness.advance(0.2);
  EXPECT_EQ(cell(1, 1)->getOpacity(), 0);
  EXPECT_EQ(cell(1, 1)->getChildByName("newCard"), nullptr);
  harness.advance(0.5);
  EXPECT_NE(cell(1, 1)->getChildByName("newCard"), nullptr);
}

TEST_F(PinyinCardTest, TheLastLearnedCardsRowGoesToTheTopFromRowThreeOn) {
  // With four cards to a row, the ninth initial is in row (9 + 3) / 4 = 3 and the thirteenth in
  // row 4, and those rows go to the top. The fifth and eighth are in row 2, where the list stays
  // at row 1.
  struct Case {
    int learned;  // lessons by position; 6 finals, then the initials
    int category;
    int topRow;
  } cases[] = {{6 + 5, 2, 1}, {6 + 8, 2, 1}, {6 + 9, 2, 3}, {6 + 13, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.learned);
    learn(c.learned);
    // Must follow learn(), which puts the index back to 0. An index equal to the won count leaves
    // no card new.
    courseData().cardIndex = c.learned;  // no animation
    enter();
    EXPECT_EQ(cards()->curTypeIndex(), c.category);
    EXPECT_FLOAT_EQ(cards()->listView()->getInnerContainerPosition().y,
                    TableView::getInnerPosByIndex(cards()->listView(), c.topRow));
  }
}

TEST_F(PinyinCardTest, TapsPlayAnEarnedCardsSoundOrSayTheCardIsNotWon) {
  const int ri = positionOf("ri");
  ASSERT_GT(ri, 0);
  // Winning the lessons up to and including this one makes it the latest card, so the screen opens
  // on its category.
  learn(ri);
  courseData().cardIndex = ri;
  enter();
  ASSERT_EQ(cards()->curTypeIndex(), 5);
  // Find ri's cell and a card after it.
  const auto table = CourseMgr::CourseTypeTable()[4];
  int riIndex = 0;
  for (std::size_t p = 0; p < table.size(); ++p) if (table[p].content == "ri") riIndex = int(p) + 1;
  // Turns a position counted from 1 into row and cell: position 6 gives row (6 + 3) / 4 = 2 and
  // cell 5 % 4 + 1 = 2, while position 4 stays in row 1 as cell 4.
  const int riRow = (riIndex + 3) / 4, riCell = (riIndex - 1) % 4 + 1;
  ASSERT_NE(cell(riRow, riCell), nullptr);
  tapCell(riRow, riCell);
  harness.advance(0.5);
  EXPECT_EQ(effects().back(), "sound/tone/ri4.ogg");
  const int next = riIndex + 1, nextRow = (next + 3) / 4, nextCell = (next - 1) % 4 + 1;
  ASSERT_NE(cell(nextRow, nextCell), nullptr);
  EXPECT_FALSE(earned(nextRow, nextCell));
  tapCell(nextRow, nextCell);
  harness.advance(0.5);
  // Compares all messages in the log, so it also shows that tapping the earned card gave none.
  EXPECT_EQ(messages(), (std::vector<std::string>{PinyinCard::kNotEarnedMessage}));
}

TEST_F(PinyinCardTest, TheAnimationWaitsUntilTheCountPassesTheOneShownLast) {
  learn(3);
  courseData().cardIndex = 5;  // left from before a logout
  enter();
  EXPECT_FALSE(cards()->haveNewCard());
  EXPECT_EQ(courseData().cardIndex, 5);  // never lowered here
}

TEST_F(PinyinCardTest, TheBackButtonGoesHome) {
  enter();
  tapNode(cards()->field("Button_back"));
  harness.frames(2);
  EXPECT_EQ(currentName(), "MainScene");
}
