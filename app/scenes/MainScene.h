#pragma once
// The home screen: a horizontal, lazily filled row with one cell per lesson
// of CourseConfig (learned cells with their stars, the current lesson with
// its markers, locked cells after it), five category buttons that jump to
// the categories' first lessons and light up as the row scrolls, the
// bubbles background and the home music. A tap on a cell starts its lesson
// through CourseMgr::start, under the sequential-learning rule.
//
// Rows are named "lesson_" + lesson id; a row's content is a clone of
// Panel_itemTempl (never shown itself) whose ItemCell holds the cell's
// touch area Button_cell. A cell's pop-in and its markers' reveal run on
// nodes inside the row, so dropping the row cancels them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/app/SceneRegistry.h"
#include "app/data/LessonTables.h"
#include "app/scenes/BaseScene.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class MainScene : public BaseScene {
 public:
  static constexpr const char* kLayout = "mainscene/mainscene";
  static constexpr const char* kMusic = "sound/bgm.ogg";
  static constexpr const char* kLockedMessage = "请先学完前面的课程哦！";
  static constexpr const char* kRowPrefix = "lesson_";
  static constexpr int kCategories = 5;
  static constexpr float kStartDelay = 0.05f;
  static constexpr float kMarkerReveal = 1.2f;
  static constexpr float kCurrentScale = 1.2f;
  // The category buttons 1 to 5.
  static constexpr std::array<const char*, kCategories> kCategoryButtons = {
      "Button_dym", "Button_sm", "Button_fym", "Button_qhbym", "Button_ztrd"};

  MainScene();
  // Takes no arguments.
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "MainScene"; }

  void onEnterTransitionFinish() override;

  // Builds the row; its start position and first category follow 0.05 s later.
  void initListView();
  // The pop-in of a cell `n` places after the first of its window.
  void cellScaleComeIn(engine::Node* cell, int n);
  void onClickOptionsBtn(engine::ui::Widget* sender);
  // Chooses category 1 to 5: its button disabled, the others enabled.
  void updateTypesBtn(int category);
  void onClickCellBtn(engine::ui::Widget* sender);

  // --- entries, login state, seasonal look, card reward (MainSceneEntries.cpp)
  static constexpr const char* kSeasonalActivity = "WuYi2022";
  static constexpr const char* kActivityKey = "ActivityName";
  static constexpr const char* kExitQuestion = "是否确定退出珀珀拼音？";
  static constexpr const char* kNoVideo = "当前设备不支持播放！！！";
  static constexpr const char* kLoggedIn = "登录成功！";
  // The login badge and the account text.
  void updateByUserInfo();
  // Opens the login scene 0.1 s later.
  void openMobileLogin();
  // The new-card reward: the card of the last learned lesson flies to the cards button.
  void updateGetCard();
  void onClickUIBtn(engine::ui::Widget* sender);
  void backHandlerWithNoLayer() override;
  bool isPlayGetCard() const { return isPlayGetCard_; }
  bool isSeasonal() const { return activityName_ == kSeasonalActivity; }

  // The row position to which the learned count s brings the row at start.
  static int startPosition(int studied, int lessons);
  // The list's gap between cells and its left and right padding for a cell
  // template of width w and an art offset of o.
  struct Spacing {
    float margin;
    float padding;
  };
  static Spacing spacing(float templateWidth, float offsetY);

  engine::ui::ListView* listView() const;
  // 0 until a category is chosen.
  int curTypeIndex() const { return curTypeIndex_; }
  // P1 to P5: the row position of each category's first lesson.
  const std::array<int, kCategories>& innerIndex() const { return innerIndex_; }
  // True until the list's first scroll event.
  bool isFirstShow() const { return !initted_; }

 private:
  engine::NodePtr buildCell(int index);
  void showCurrentMarkers(engine::Node& content, const engine::Node& cell);
  void takeStartPosition();
  void onListScroll();
  int categoryByStudied(int studied) const;
  // Construction steps 2 to 4 and entry steps 1 to 3, 6 to 8 of the entries.
  void checkNewCard();
  void applySeason();
  void loadBackgroundAnimation();
  void playBackgroundAnimation();
  void wireEntryButtons();
  void listenToEvents();
  void onRewardTapped();

  std::array<std::vector<CourseRecord>, kCategories> courseTypeTable_;
  std::array<int, kCategories> innerIndex_{};
  std::optional<std::array<float, kCategories>> thresholds_;
  int curTypeIndex_ = 0;
  bool initted_ = false;
  int poppedIn_ = 0;
  bool isPlayGetCard_ = false;
  std::string activityName_;
  bool parentBouncing_ = false;
  bool rewardTapped_ = false;
};
