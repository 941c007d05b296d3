/*
 * Shows course cards by category in a list whose rows are cloned from a template node. On entry it
 * reads the category tables, the studied count and the last learned course, works out the row
 * scale, and then opens that course's category through the handler the category buttons use. That
 * handler copies one table into listTable_ and rebuilds the list, and rows are then built from
 * listTable_, studied_ and last_, so these must be set before it runs. Each card carries its own
 * state as properties on its touch widget, and the tap handler reads it back from there.
 */
#include "app/scenes/PinyinCard.h"

#include <algorithm>

#include "app/data/CourseData.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/PinyinNames.h"
#include "app/utils/ScreenMessage.h"
#include "app/utils/TableView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace {

constexpr const char* kEarned = "cardEarned";
constexpr const char* kContent = "cardContent";
constexpr const char* kType = "cardType";
constexpr const char* kNewCardTimer = "newCard";
constexpr float kIconScale = 0.6f;
constexpr float kSmallLetterScale = 0.4f;
constexpr float kAnimationScale = 0.85f;

// Gives null both when no child has the name and when the child is of another type, because
// dynamic_cast passes null through.
template <typename T = engine::Node>
T* child(const engine::Node& parent, std::string_view name) {
  return dynamic_cast<T*>(parent.getChildByName(name));
}

std::string letter(const std::string& type, const std::string& item) {
  return PinyinNames::letterFrame(PinyinNames::LetterSheet::QiPy1, type, item);
}

// Letter and icon frames are looked up by name, so both sheets have to be in the cache before a
// row or the animation asks for one.
void loadSheets() {
  auto& cache = engine::spriteFrameCache();
  cache.addSpriteFramesWithFile(PinyinNames::letterSheetFile(PinyinNames::LetterSheet::QiPy1));
  cache.addSpriteFramesWithFile(PinyinNames::kCardSheetFile);
}

// A picture at its own size.
void showFrame(engine::ui::ImageView* view, const std::string& frame, float scale) {
  if (!view) return;
  view->ignoreContentAdaptWithSize(true);
  view->loadTexture(frame, engine::ui::ImageSource::Frame);
  view->setScale(scale);
}

}  // namespace

PinyinCard::PinyinCard() {
  loadCsbRes(kLayout);
  // The rows' card icons need the icon sheet too, not only the animation.
  loadSheets();
}

std::shared_ptr<BaseScene> PinyinCard::create(const Args&) { return std::make_shared<PinyinCard>(); }

engine::ui::ListView* PinyinCard::listView() const { return field<engine::ui::ListView>("ListView_content"); }

int PinyinCard::categoryOf(const std::string& type) {
  if (type == "sm") return 2;
  if (type == "fym") return 3;
  if (type == "qbym" || type == "hbym") return 4;
  if (type == "zt") return 5;
  // Every other word, the empty text included, falls here, so the result stays within 1 to 5 and
  // result - 1 is a valid index into kCategoryButtons.
  return 1;
}

void PinyinCard::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_back"),
                               [this](engine::ui::Widget* sender) { onClickBackBtn(sender); });
  for (const char* name : kCategoryButtons) {
    UiMgr::addTouchEventListener(field<engine::ui::Widget>(name),
                                 [this](engine::ui::Widget* sender) { onClickOptionsBtn(sender); });
  }
  courseTypeTable_ = CourseMgr::CourseTypeTable();
  studied_ = PlayerInfoMgr::getStudiedCnt();
  const auto& courses = CourseConfig();
  // Turns the count into an index held inside the table. With 40 courses, a count of 0 gives index
  // 0, 7 gives 6 and 50 gives 39. With no courses last_ keeps its default values.
  if (!courses.empty()) last_ = courses[std::min<std::size_t>(std::max(studied_, 1), courses.size()) - 1];
  // The stored index is raised to the count at once, so a later visit with the same count has no
  // new card. A jump from 5 to 7 still animates one card, that of the last course.
  if (courseData().cardIndex < studied_) {
    haveNewCard_ = true;
    SkeletonAnimMgr::loadData("PinyinCard/ka/ka_ske.json", "PinyinCard/ka/ka_tex.json", kAnimationData);
    courseData().cardIndex = studied_;
  }
  const int first = categoryOf(CourseMgr::CourseTypeName(last_.id));

  const float x = field("Panel_rightTop")->getScaleX();
  if (x > 0.f && x != 1.f) {
    // At scale x, 1280 units cover 1280x, and dividing the remainder by x gives the gap in the
    // panel's own units. For x = 0.8 this is (1280 - 1024) / 0.8 = 320, so a list 1000 wide
    // becomes 1320 and its rows scale by 1.32. The test above keeps x = 0 out of the division.
    const float e = (1280.f - 1280.f * x) / x;
    auto* list = listView();
    const engine::Size size = list->getContentSize();
    rowItemScale_ = (size.width + e) / size.width;
    list->setContentSize({size.width + e, size.height});
  }
  onClickOptionsBtn(field<engine::ui::Widget>(kCategoryButtons[first - 1]));
}

void PinyinCard::onClickOptionsBtn(engine::ui::Widget* sender) {
  for (int k = 0; k < 5; ++k) {
    // The sender is matched by name, so one handler serves the five buttons. A null sender or an
    // unknown name changes nothing.
    if (sender && sender->getName() == kCategoryButtons[k]) {
      listTable_ = courseTypeTable_[k];
      updateTypesBtn(k + 1);
      initListView();
      return;
    }
  }
}

void PinyinCard::updateTypesBtn(int category) {
  // curTypeIndex_ starts at 0, which is no category, so the first call always gets through and
  // sets the buttons.
  if (category == curTypeIndex_) return;
  for (int k = 0; k < 5; ++k) field<engine::ui::Widget>(kCategoryButtons[k])->setEnabled(k + 1 != category);
  curTypeIndex_ = category;
}

void PinyinCard::initListView() {
  auto* list = listView();
  const engine::Size templ = field("Panel_itemTempl")->getContentSize();
  const engine::Size rowSize{templ.width * rowItemScale_, templ.height * rowItemScale_};
  // The row size is measured once and captured by value, while buildRow reads listTable_ whenever
  // a row is needed. The table must therefore be in place before this call and stay unchanged
  // while its rows are shown.
  TableView::attachTo(
      list, [rowSize](engine::ui::ListView*, int) { return rowSize; },
      [this](engine::ui::ListView*, int row) { return buildRow(row); }, [](engine::ui::ListView*, int) {});
  const int n = static_cast<int>(listTable_.size());
  // Rounds up so that a partly filled last row counts: 8 cards give 11 / 4 = 2 rows, 9 give 12 / 4
  // = 3, and none give 0.
  TableView::initDefaultItems(list, (n + kCardsPerRow - 1) / kCardsPerRow);
  scheduleOnce(
      [this, n] {
        auto* list = listView();
        list->jumpToPercentVertical(0.f);
        TableView::jumpTo(list, 1);
        for (int p = 1; p <= n; ++p) {
          if (listTable_[p - 1].studyOrdeId != last_.studyOrdeId) continue;
          // Card 9 is in row (9 + 3) / 4 = 3, so the list jumps there. Cards 1 to 8 are in the
          // first two rows and leave the list at the top, as does a category without the last
          // course.
          const int row = (p + kCardsPerRow - 1) / kCardsPerRow;
          TableView::jumpTo(list, row <= 2 ? 1 : row);
        }
      },
      kJumpDelay, "rows");
}

engine::NodePtr PinyinCard::buildRow(int row) {
  auto content = field<engine::ui::Widget>("Panel_itemTempl")->clone();
  content->setVisible(true);
  content->setScale(rowItemScale_);
  const int n = static_cast<int>(listTable_.size());
  for (int i = 1; i <= kCardsPerRow; ++i) {
    auto* cell = child<engine::ui::ImageView>(*content, "ItemCell_" + std::to_string(i));
    if (!cell) continue;
    // Rows and cells count from 1: row 3, cell 2 is card 4 * 2 + 2 = 10, found at listTable_[9].
    // Cells past the end of the table are hidden, not removed.
    const int p = kCardsPerRow * (row - 1) + i;
    if (p > n) {
      cell->setVisible(false);
      continue;
    }
    const CourseRecord& course = listTable_[p - 1];
    const std::string type = CourseMgr::CourseTypeName(course.id);
    // last_ is the first course even when nothing has been studied, so without the test on
    // studied_ that card would count as earned.
    const bool earned = studied_ != 0 && course.studyOrdeId <= last_.studyOrdeId;
    auto* touch = child<engine::ui::Widget>(*cell, "Button_cell");
    touch->setProperty(kEarned, earned);
    touch->setProperty(kContent, course.content);
    touch->setProperty(kType, type);
    if (haveNewCard_ && course.studyOrdeId == last_.studyOrdeId) {
      // The cell stays invisible until palyGetCard restores its opacity, which it does at the end
      // of the animation or at once when no armature can be built.
      cell->setOpacity(0);
      cell->scheduleOnce([this, cell] { palyGetCard(cell); }, kNewCardDelay, kNewCardTimer);
    }
    cell->loadTexture(earned ? kCardFront : kCardBack);
    child(*cell, "pinyinIcon")->setVisible(earned);
    child(*cell, "py_small")->setVisible(earned);
    child(*cell, "py_big")->setVisible(!earned);
    // The three pictures are loaded whether earned or not; the visibility set above decides which
    // are seen.
    showFrame(child<engine::ui::ImageView>(*cell, "pinyinIcon"), PinyinNames::cardIcon(type, course.content), kIconScale);
    showFrame(child<engine::ui::ImageView>(*cell, "py_small"), letter(type, course.content), kSmallLetterScale);
    showFrame(child<engine::ui::ImageView>(*cell, "py_big"), letter(type, course.content), 1.f);
    UiMgr::addTouchEventListener(touch, [this](engine::ui::Widget* sender) { onClickCellBtn(sender); });
  }
  return content;
}

void PinyinCard::palyGetCard(engine::Node* cell) {
  loadSheets();
  const std::string type = CourseMgr::CourseTypeName(last_.id);
  const std::string& item = last_.content;
  auto card = SkeletonAnimMgr::buildArmatureDisplay(kAnimationArmature, kAnimationData);
  if (!card) {
    cell->setOpacity(255);
    return;
  }
  const engine::Size size = cell->getContentSize();
  card->setPosition(size.width / 2.f, size.height / 2.f);
  card->setCascadeOpacityEnabled(false);
  card->setCascadeColorEnabled(false);
  card->setScale(kAnimationScale);
  card->setName("newCard");
  cell->addChild(card, 10);
  SkeletonAnimMgr::setDisplay(card, "pinyin1", engine::Sprite::createWithSpriteFrameName(letter(type, item)));
  SkeletonAnimMgr::setDisplay(card, "pinyin2",
                              engine::Sprite::createWithSpriteFrameName(PinyinNames::cardIcon(type, item)));
  SkeletonAnimMgr::setDisplay(card, "pinyin3", engine::Sprite::createWithSpriteFrameName(letter(type, item)));
  // The row may be dropped while the animation runs. Weak handles let the callbacks skip whatever
  // is gone by then.
  std::weak_ptr<engine::Node> weakCell = cell->weak_from_this();
  std::weak_ptr<engine::skeleton::ArmatureDisplay> weakCard = card;
  SkeletonAnimMgr::playAnimation(card, "start0", [weakCell, weakCard] {
    auto shown = weakCard.lock();
    if (!shown) return;
    SkeletonAnimMgr::playAnimation(shown, "start1", [weakCell, weakCard] {
      // The real card is made visible before the animated one is removed, so the place is not left
      // empty in between.
      if (auto c = weakCell.lock()) c->setOpacity(255);
      if (auto d = weakCard.lock()) d->removeFromParent();
    });
  });
}

void PinyinCard::onClickCellBtn(engine::ui::Widget* sender) {
  const bool earned = sender->getPropertyOr<bool>(kEarned, false);
  const std::string item = sender->getPropertyOr<std::string>(kContent, "");
  const std::string type = sender->getPropertyOr<std::string>(kType, "");
  // The values are copied into the callback, so it needs neither the sender nor the current table
  // when it runs.
  UiMgr::playBtnClickEffect(sender->getParent(), [earned, item, type] {
    if (earned) {
      AudioMgr::playEffect(PinyinNames::plainSound(item, type));
    } else {
      showScreenMessage(kNotEarnedMessage);
    }
  });
}

void PinyinCard::onClickBackBtn(engine::ui::Widget*) { UiMgr::showScene(kHomeScene); }
