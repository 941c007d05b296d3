/*
 * Builds the home screen's lesson row and keeps it in step with the learned count and the scroll
 * position. The constructor prepares layout and animations; once the scene is entered,
 * initListView hands buildCell to TableView, which asks for cells by position, and
 * takeStartPosition then scrolls to the learner's place and sets the category thresholds.
 * Scrolling feeds onListScroll, which picks the category button, while a category button scrolls
 * the row in turn. Row positions count from 1 throughout, while CourseConfig is indexed from 0,
 * hence the many index - 1. initted_ separates the first, animated filling from cells built later.
 */
#include "app/scenes/MainScene.h"

#include <algorithm>
#include <memory>

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/PinyinNames.h"
#include "app/utils/TableView.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace {

constexpr const char* kMarkers = "xuanzhong";
constexpr const char* kFrameArmature = "xuanzhong";
constexpr const char* kMarkerArmature = "dian000";
constexpr const char* kLoop = "start0";
constexpr const char* kCurrentFrame = "mainIcon/zt03.png";
constexpr const char* kLockFrame = "mainIcon/zt00.png";
// buildCell writes these two properties on the touch area and onClickCellBtn reads them back.
constexpr const char* kPositionProperty = "cellPosition";
constexpr const char* kStudiedProperty = "cellStudied";
constexpr float kIconScale = 0.6f;
constexpr float kMarkerBelow = 200.f;
constexpr float kPopInterval = 0.3f;

std::string cardFrame(const std::string& type) { return "mainIcon/pinyin_" + type + "_bg.png"; }

// Gives null when the child is missing or of another type. buildCell uses the results directly, so
// Panel_itemTempl must keep the names and types asked for there.
template <typename T = engine::Node>
T* child(const engine::Node& parent, std::string_view name) {
  return dynamic_cast<T*>(parent.getChildByName(name));
}

void loadAnimation(const char* name) {
  const std::string base = std::string("mainScene/") + name + "/" + name;
  SkeletonAnimMgr::loadData(base + "_ske.json", base + "_tex.json", name);
}

}  // namespace

MainScene::MainScene() {
  loadCsbRes(kLayout);
  for (const char* hidden : {"Panel_kaBg", "Panel_mask", "Panel_RightTop", "Panel_alignBottomCenter"})
    field(hidden)->setVisible(false);
  field("Panel_itemTempl")->setVisible(false);
  field<engine::ui::ImageView>("Image_background")->loadTexture("mainscene/mainbg.png");
  // The order matters: applySeason reads the activity name that loadBackgroundAnimation needs to
  // choose its animation, and it may replace the background picture set just above.
  checkNewCard();
  applySeason();
  loadBackgroundAnimation();
  loadAnimation(kMarkers);
}

std::shared_ptr<BaseScene> MainScene::create(const Args&) { return engine::make<MainScene>(); }

engine::ui::ListView* MainScene::listView() const { return field<engine::ui::ListView>("ListView_content"); }

void MainScene::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  updateByUserInfo();
  playBackgroundAnimation();
  wireEntryButtons();
  for (const char* name : kCategoryButtons)
    UiMgr::addTouchEventListener(field<engine::ui::Widget>(name),
                                 [this](engine::ui::Widget* sender) { onClickOptionsBtn(sender); });
  // Needed before initListView, which takes each category's first lesson from this table.
  courseTypeTable_ = CourseMgr::CourseTypeTable();
  initListView();
  AudioMgr::playBGM(kMusic);
  addKeybordEventListener();
  listenToEvents();
  // Comes last, over a row that is already built, and only if checkNewCard found a newly learned
  // lesson.
  if (isPlayGetCard_) updateGetCard();
}

// g is the template width times offsetY / RES_SIZE_HEIGHT, the share of the width that matches the
// cut height. With a width of 200, an offset of 80 and a height of 800, g is 20, so the margin is
// 40 and the padding 0. Without an offset they are 60 and 10.
MainScene::Spacing MainScene::spacing(float templateWidth, float offsetY) {
  const float g = templateWidth - templateWidth * (config::RES_SIZE_HEIGHT - offsetY) / config::RES_SIZE_HEIGHT;
  return {60.f - g, 10.f - g / 2.f};
}

// Up to two learned lessons the row starts at the learned count, but at least at 1; beyond that it
// starts three further on. So 0 gives 1, 2 gives 2 and 3 gives 6. The cap keeps 59 learned of 60
// lessons at 60 instead of 62.
int MainScene::startPosition(int studied, int lessons) {
  int j = std::max(studied, 1);
  if (studied > 2) j = studied + 3;
  return std::min(j, lessons);
}

void MainScene::initListView() {
  auto* list = listView();
  const engine::Size cellSize = field("Panel_itemTempl")->getContentSize();
  const Spacing gaps = spacing(cellSize.width, UiMgr::getOffsetY());
  list->setItemsMargin(gaps.margin);
  engine::ui::Padding padding = list->getPadding();
  padding.left = padding.right = gaps.padding;
  list->setPadding(padding);
  if (config::isFixedHeight()) {
    // A narrower screen: the row spans the visible width, not the art's.
    list->setContentSize({config::visibleSize().width, list->getContentSize().height});
    list->setPositionX(UiMgr::getOffsetX());
  }

  TableView::attachTo(
      list, [cellSize](engine::ui::ListView*, int) { return cellSize; },
      [this](engine::ui::ListView*, int index) { return buildCell(index); }, [](engine::ui::ListView*, int) {});
  const int lessons = static_cast<int>(CourseConfig().size());
  TableView::initDefaultItems(list, lessons);
  for (int i = 1; i <= lessons; ++i)
    TableView::getCellItemByIndex(list, i)->setName(kRowPrefix + std::to_string(CourseConfig()[i - 1].id));

  // Each entry is the row position of a category's first lesson. A category without lessons gets
  // the last position, so later lookups stay inside the row.
  innerIndex_[0] = 1;
  for (int k = 1; k < kCategories; ++k)
    innerIndex_[k] = courseTypeTable_[k].empty() ? lessons : courseTypeTable_[k].front().studyOrdeId;

  TableView::addScrollViewEventListener(list, [this](engine::ui::ListView*, engine::ui::ScrollEventType) {
    onListScroll();
  });
  scheduleOnce([this] { takeStartPosition(); }, kStartDelay, "startPosition");
}

// thresholds_ is filled last, so scroll events caused by the jump can't change the category before
// this method has set it from the learned count. With no lessons there is no position to jump to.
void MainScene::takeStartPosition() {
  auto* list = listView();
  const int lessons = static_cast<int>(CourseConfig().size());
  if (lessons == 0) return;
  const int studied = PlayerInfoMgr::getStudiedCnt();
  TableView::jumpTo(list, startPosition(studied, lessons));
  updateTypesBtn(categoryByStudied(studied));
  std::array<float, kCategories> thresholds{};
  for (int k = kCategories - 1; k >= 1; --k)
    thresholds[k] = TableView::getInnerPosByIndex(list, std::min(innerIndex_[k] + 1, lessons));
  thresholds[0] = TableView::getInnerPosByIndex(list, innerIndex_[0]);
  thresholds_ = thresholds;
}

// Finds the first category whose successor starts beyond the count. If the second category starts
// at 7, a count of 6 gives category 1, and 7 gives category 2 as long as the third starts later.
int MainScene::categoryByStudied(int studied) const {
  for (int k = 1; k < kCategories; ++k)
    if (studied < innerIndex_[k]) return k;
  return kCategories;
}

void MainScene::onListScroll() {
  // The first scroll event ends the pop-in phase, even if it comes before the thresholds exist.
  initted_ = true;
  if (!thresholds_) return;
  const float x = listView()->getInnerContainerPosition().x;
  // The inner container's x falls as the row moves on, so the search runs from the last category
  // back and the first threshold reached wins. With thresholds 0, -500, -1200, -2000 and -3000, an
  // x of -1300 gives category 3.
  for (int k = kCategories - 1; k >= 0; --k) {
    if (x <= (*thresholds_)[k]) {
      updateTypesBtn(k + 1);
      return;
    }
  }
}

// Fills a clone of the template for one row position. The learned count is read afresh for each
// cell and decides its state: with 4 learned, cells 1 to 4 show stars, 5 is the enlarged current
// lesson, and the rest keep the lock.
engine::NodePtr MainScene::buildCell(int index) {
  const CourseRecord& course = CourseConfig()[index - 1];
  const std::string type = CourseMgr::CourseTypeName(course.id);
  auto content = field<engine::ui::Widget>("Panel_itemTempl")->clone();
  content->setVisible(true);
  auto* cell = child<engine::ui::ImageView>(*content, "ItemCell");

  child<engine::ui::Text>(*cell, "Text_name")->setString(CourseMgr::CourseTypeTitle(type));
  child<engine::ui::Text>(*cell, "Text_py")->setString(PinyinNames::schoolForm(course.content));
  cell->loadTexture(cardFrame(type), engine::ui::ImageSource::Frame);
  auto* icon = child<engine::ui::ImageView>(*cell, "pinyinIcon");
  icon->loadTexture(PinyinNames::cardIcon(type, course.content), engine::ui::ImageSource::Frame);
  icon->setScale(kIconScale);
  for (const char* star : {"star1", "star2", "star3", "star1_0", "star2_0", "star3_0"})
    child(*cell, star)->setVisible(false);

  const int studied = PlayerInfoMgr::getStudiedCnt();
  auto* lock = child<engine::ui::ImageView>(*cell, "Image_lock");
  if (index == studied + 1) {
    lock->loadTexture(kCurrentFrame, engine::ui::ImageSource::Frame);
    cell->setScale(kCurrentScale);
    showCurrentMarkers(*content, *cell);
  } else if (index <= studied) {
    lock->setVisible(false);
    const int stars = PlayerInfoMgr::getStarCntByCouurseId(course.id);
    // The plain stars show the score and the _0 ones appear as a full set behind any score above
    // 0. With 2 stars, star1, star2 and all three _0 are visible; with 0 none is.
    for (int k = 1; k <= 3; ++k) {
      child(*cell, "star" + std::to_string(k))->setVisible(k <= stars);
      child(*cell, "star" + std::to_string(k) + "_0")->setVisible(stars > 0);
    }
  } else {
    lock->loadTexture(kLockFrame, engine::ui::ImageSource::Frame);
  }

  if (isFirstShow()) {
    // The target scale has to be saved before the cell is set to 0, or the current lesson would
    // lose its 1.2. poppedIn_ rises with each cell built, which staggers the pop-ins.
    const float finalScale = cell->getScaleX();
    cell->setScale(0.f);
    cell->setProperty("finalScale", finalScale);
    cellScaleComeIn(cell, poppedIn_++);
  }

  auto* touch = child<engine::ui::Widget>(*cell, "Button_cell");
  touch->setProperty(kPositionProperty, index);
  touch->setProperty(kStudiedProperty, studied);
  UiMgr::addTouchEventListener(touch, [this](engine::ui::Widget* sender) { onClickCellBtn(sender); }, false);
  return content;
}

void MainScene::showCurrentMarkers(engine::Node& content, const engine::Node& cell) {
  struct Marker {
    const char* armature;
    float below;
    int z;
  };
  // The negative z orders put both markers behind the cell. They start hidden; in the first
  // filling they appear after kMarkerReveal, so they don't stand around a cell that is still
  // growing, and later they show at once.
  for (const Marker& m : {Marker{kFrameArmature, 0.f, -2}, Marker{kMarkerArmature, kMarkerBelow, -1}}) {
    auto display = SkeletonAnimMgr::buildArmatureDisplay(m.armature, kMarkers);
    if (!display) continue;
    display->setPosition(cell.getPositionX(), cell.getPositionY() - m.below);
    display->setVisible(false);
    content.addChild(display, m.z);
    SkeletonAnimMgr::playAnimation(display, kLoop, {}, 0);
    if (isFirstShow()) {
      display->runAction(engine::make<engine::Sequence>(engine::make<engine::DelayTime>(kMarkerReveal),
                                                        engine::make<engine::Show>()));
    } else {
      display->setVisible(true);
    }
  }
}

// For n = 3 and a final scale of 1.2 the cell waits 0.9 s, stretches to 1.1 wide and 1.3 high
// while rising 50, then settles at 1.2 and drops 50. The two moves cancel out, so the cell ends
// where the markers expect it.
void MainScene::cellScaleComeIn(engine::Node* cell, int n) {
  const float f = cell->getPropertyOr<float>("finalScale", cell->getScaleX());
  cell->runAction(engine::make<engine::Sequence>(
      engine::make<engine::DelayTime>(kPopInterval * static_cast<float>(n)),
      engine::make<engine::Spawn>(engine::make<engine::ScaleTo>(0.25f, f - 0.1f, f + 0.1f),
                                  engine::make<engine::MoveBy>(0.25f, engine::Vec2{0.f, 50.f})),
      engine::make<engine::Spawn>(engine::make<engine::ScaleTo>(0.15f, f),
                                  engine::make<engine::MoveBy>(0.15f, engine::Vec2{0.f, -50.f}))));
}

void MainScene::onClickOptionsBtn(engine::ui::Widget* sender) {
  auto* list = listView();
  list->jumpToPercentHorizontal(50.f);
  const auto name = sender->getName();
  for (int k = 0; k < kCategories; ++k) {
    if (name != kCategoryButtons[k]) continue;
    const int lessons = static_cast<int>(CourseConfig().size());
    // A category other than the first aims two places past its first lesson: a start at 7 jumps to
    // 9, capped at the last lesson. The button is chosen after the jump, so the tapped category
    // replaces any choice onListScroll made on the way.
    TableView::jumpTo(list, k == 0 ? 1 : std::min(innerIndex_[k] + 2, lessons));
    updateTypesBtn(k + 1);
    return;
  }
}

void MainScene::updateTypesBtn(int category) {
  // Scroll events call this often, so an unchanged category returns early. curTypeIndex_ starts at
  // 0, which is no category, so the first choice always takes effect.
  if (category == curTypeIndex_) return;
  for (int k = 0; k < kCategories; ++k) field<engine::ui::Widget>(kCategoryButtons[k])->setEnabled(k + 1 != category);
  curTypeIndex_ = category;
}

// Covers the screen while the click effect plays, then checks the lesson and starts it. The
// callback keeps copies and a weak mask instead of this, so it doesn't depend on the scene still
// being there.
void MainScene::onClickCellBtn(engine::ui::Widget* sender) {
  const int position = sender->getPropertyOr<int>(kPositionProperty, 0);
  const int studied = sender->getPropertyOr<int>(kStudiedProperty, 0);
  auto* mask = field("Panel_mask");
  mask->setVisible(true);
  std::weak_ptr<engine::Node> maskAlive = mask->weak_from_this();
  UiMgr::playBtnClickEffect(sender->getParent(), [position, studied, maskAlive] {
    // The mask goes whatever start does, so a failed start cannot leave the screen covered.
    struct HideMask {
      std::weak_ptr<engine::Node> mask;
      ~HideMask() {
        if (auto alive = mask.lock()) alive->setVisible(false);
      }
    } hideMask{maskAlive};
    // With 4 lessons learned, position 5 may start and 6 brings the message. The count is the one
    // stored when the cell was built.
    if (config::SEQUENTIAL_LEARNING && position > studied + 1) {
      UiMgr::showDialog(kLockedMessage);
      return;
    }
    if (position >= 1 && position <= static_cast<int>(CourseConfig().size()))
      CourseMgr::start(CourseConfig()[position - 1].id);
  });
}
