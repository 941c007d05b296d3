#pragma once
// The card collection: one category's cards four to a row in a lazily
// filled vertical list. A card is earned when its lesson lies at or before
// the last learned lesson (front with its pictures; else its back). An
// earned card's tap plays the item; another's says it is not won yet. When
// the learned count has grown since the collection was last shown, the
// last learned lesson's card plays the new-card animation 0.5 s after its
// row is built (the row's own timer: a dropped row cancels it).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/app/SceneRegistry.h"
#include "app/data/LessonTables.h"
#include "app/scenes/BaseScene.h"

namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class PinyinCard : public BaseScene {
 public:
  static constexpr const char* kLayout = "PinyinCard/PinyinCardScene";
  static constexpr const char* kHomeScene = "MainScene";
  static constexpr const char* kNotEarnedMessage = "小朋友，你还没有拿到这张拼音卡， 赶快去学习吧";
  static constexpr const char* kCardFront = "PinyinCard/PinyinCardPic/ka_zm.png";
  static constexpr const char* kCardBack = "PinyinCard/PinyinCardPic/ka_bm.png";
  static constexpr const char* kAnimationData = "ka";
  static constexpr const char* kAnimationArmature = "ka2";
  static constexpr float kNewCardDelay = 0.5f;
  static constexpr float kJumpDelay = 0.05f;
  static constexpr int kCardsPerRow = 4;
  static constexpr std::array<const char*, 5> kCategoryButtons = {"Button_dym", "Button_sm", "Button_fym",
                                                                   "Button_qhbym", "Button_ztrd"};

  PinyinCard();
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "PinyinCard"; }

  void onEnterTransitionFinish() override;

  void onClickOptionsBtn(engine::ui::Widget* sender);
  void initListView();
  void palyGetCard(engine::Node* cell);
  // Category 1 to 5: its button disabled, the others enabled.
  void updateTypesBtn(int category);
  void onClickCellBtn(engine::ui::Widget* sender);
  void onClickBackBtn(engine::ui::Widget* sender);

  // The category of a type word: "dym" 1, "sm" 2, "fym" 3, "qbym" and "hbym" 4, "zt" 5.
  static int categoryOf(const std::string& type);

  engine::ui::ListView* listView() const;
  int curTypeIndex() const { return curTypeIndex_; }
  bool haveNewCard() const { return haveNewCard_; }
  float rowItemScale() const { return rowItemScale_; }

 private:
  engine::NodePtr buildRow(int row);

  std::array<std::vector<CourseRecord>, 5> courseTypeTable_;
  std::vector<CourseRecord> listTable_;
  CourseRecord last_;  // L, the last learned lesson
  int studied_ = 0;
  bool haveNewCard_ = false;
  float rowItemScale_ = 1.f;
  int curTypeIndex_ = 0;
};
