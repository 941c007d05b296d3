/*
 * Runs what lesson steps share around two flags: completed_ after the first end, halted_ after a
 * freeze. The skip button and completeHandler both pass through finish, which hands over to
 * CourseMgr once. showCommonUI loads the overlay, saves the bar positions and then fills the step
 * bar from CourseMgr; a pushCenter listener refreshes the question counter later and is removed by
 * halt or the destructor. The win display and the mascot are optional, and their play methods cope
 * with a display that was not built.
 */
#include "app/scenes/pinyinCourse/BaseCourseTemplet.h"

#include <algorithm>

#include "app/app/MyApp.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/Const.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/AnimationWait.h"
#include "app/utils/PushCenter.h"
#include "app/views/BaseLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace {

constexpr const char* kWinSkeleton = "win/win_ske.json";
constexpr const char* kWinAtlas = "win/win_tex.json";
constexpr const char* kWinData = "win";
constexpr const char* kWinArmature = "win";
constexpr const char* kMascotSkeleton = "pinyinCourse/step6/crossbridge/popolo/popolo_ske.json";
constexpr const char* kMascotAtlas = "pinyinCourse/step6/crossbridge/popolo/popolo_tex.json";
constexpr const char* kMascotData = "popolo_bridge";
constexpr const char* kMascotArmature = "popolo";

std::string stepButtonName(int step) { return "Button_step" + std::to_string(step); }
std::string stepFrame(int step, bool lit) { return "ui/jindu_" + std::to_string(step) + (lit ? "a" : "") + ".png"; }

bool isNasal(const std::string& type) { return type == "qbym" || type == "hbym"; }

// Pauses the node and everything below it but the popups.
void pauseTree(engine::Node& node) {
  node.pause();
  node.stopAllActions();
  for (const auto& child : node.getChildren()) {
    // A popup is skipped with its whole subtree, so it keeps running while the template under it
    // stands still.
    if (dynamic_cast<BaseLayer*>(child.get())) continue;
    pauseTree(*child);
  }
}

}  // namespace

BaseCourseTemplet::~BaseCourseTemplet() {
  // The listener added in showCommonUI captures this, so it must leave the bus before the object
  // is gone.
  if (auto& bus = theApp().pushCenter) bus->removeListenersByTag(this);
}

void BaseCourseTemplet::showCommonUI() {
  loadCsbRes(kCommonLayer);
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_back"), [this](engine::ui::Widget*) { onClickBackBtn(); });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_jump"), [this](engine::ui::Widget*) { onClickJumpBtn(); });
  // These positions are read before updateStep moves anything. updateStep works from the saved
  // values, so calling it again gives the same layout instead of shifting the bar further.
  step6PosX = field(stepButtonName(6))->getPositionX();
  step7PosX = field(stepButtonName(7))->getPositionX();
  stepBgPosX_ = field("Image_stepBg")->getPositionX();
  field("Image_gameStep")->setVisible(false);
  content = CourseMgr::getContent();
  updateJumpBtn();
  updateStep();
  theApp().pushCenter->addListener(std::string(CustomEvent::UPDATED_GAME_STEP),
                                   [this](const EventArgs&) { updateGameStep(); }, this);
}

void BaseCourseTemplet::setStepFrame(int step, const std::string& frame) {
  // One frame serves all three button states, so a press does not change the look of a step.
  field<engine::ui::Button>(stepButtonName(step))->loadTextures(frame, frame, frame, engine::ui::ImageSource::Frame);
}

void BaseCourseTemplet::updateStep() {
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  const bool nasal = isNasal(courseName);
  auto* step6 = field(stepButtonName(6));
  auto* step7 = field(stepButtonName(7));
  step7->setVisible(nasal);
  if (nasal) {
    // The two buttons trade places: button 7 stands sixth in the row and button 6 seventh.
    step7->setPositionX(step6PosX);
    step6->setPositionX(step7PosX);
    auto* bar = field("Image_stepBg");
    bar->setContentSize({kNasalBarWidth, kNasalBarHeight});
    bar->setPositionX(stepBgPosX_ + kNasalBarShift);
  }
  const auto [curStep, totoalStep] = CourseMgr::getStepInfo();
  // The cap keeps a course with more steps than buttons from asking for a button the overlay does
  // not have.
  for (int step = 1; step <= std::min(totoalStep, kStepButtons); ++step) setStepFrame(step, stepFrame(step, step == curStep));
  // With the buttons swapped, the lit one has to be swapped as well. At step 6 the loop above has
  // lit button 6, which now stands last, so it is put out and button 7 is lit; step 7 does the
  // reverse.
  if (nasal && curStep == 6) {
    setStepFrame(6, stepFrame(6, false));
    setStepFrame(7, stepFrame(7, true));
  } else if (nasal && curStep == 7) {
    setStepFrame(6, stepFrame(6, true));
    setStepFrame(7, stepFrame(7, false));
  }
  // The question counter belongs to the last step alone; showCommonUI has hidden it for the
  // others.
  if (curStep == totoalStep) {
    field("Image_gameStep")->setVisible(true);
    updateGameStep();
  }
}

void BaseCourseTemplet::updateGameStep() {
  // n counts the answers already given, so the running question is n + 1: no scores show 1/4,
  // three show 4/4. With four scores the text becomes 1/1 and the image is hidden; above four
  // nothing changes.
  const std::size_t n = CourseMgr::getAnswerScore()->size();
  auto* text = field<engine::ui::Text>("Text_step");
  if (n < 4) {
    text->setString(std::to_string(n + 1) + "/4");
  } else if (n == 4) {
    text->setString("1/1");
    field("Image_gameStep")->setVisible(false);
  }
}

void BaseCourseTemplet::updateJumpBtn() {
  const bool learned = CourseMgr::getStudyOrdeId() <= PlayerInfoMgr::getStudiedCnt();
  field("Button_jump")->setVisible(learned || config::COURSE_CANSKIP);
}

void BaseCourseTemplet::onClickJumpBtn() {
  if (completed_ || halted_) return;
  // finish tests the flags again, because the game may end or be halted before the bounce calls
  // back.
  UiMgr::playBtnClickEffect(field("Button_jump"), [this] { finish(); });
}

void BaseCourseTemplet::completeHandler() {
  // Tested here as well as in finish, so that a second end does not write the log line again.
  if (completed_ || halted_) return;
  engine::log::info(kCompleteLog);
  finish();
}

void BaseCourseTemplet::finish() {
  if (completed_ || halted_) return;
  // Set before the call, so an end reached from inside the handler stops at the test above.
  completed_ = true;
  CourseMgr::completeEachTempletHandler();
}

void BaseCourseTemplet::onClickBackBtn() { UiMgr::showScene(kHomeScene); }

void BaseCourseTemplet::setAnswerScore(int score) {
  if (completed_ || halted_) {
    engine::log::info("模板已结束，不再记录答题结果");
    return;
  }
  CourseMgr::setAnswerScore(score);
}

void BaseCourseTemplet::halt() {
  if (halted_) return;
  // completed_ is left as it was: a halted template refuses to finish, yet isCompleted still tells
  // whether it had ended before.
  halted_ = true;
  isCanTounch = false;
  AudioMgr::stopEffect();
  if (auto& bus = theApp().pushCenter) bus->removeListenersByTag(this);
  pauseTree(*this);
}

std::string BaseCourseTemplet::stepMusic(int templetId) {
  // The tens digit picks the family: template 12 gives 1 and so qiBgm.ogg, while numbers below 10
  // or from 60 up fall to the default.
  switch (templetId / 10) {
    case 1: return "sound/courseBgm/qiBgm.ogg";
    case 2: return "sound/courseBgm/renBgm.ogg";
    case 3: return "sound/courseBgm/xie.ogg";
    case 4: return "sound/courseBgm/diao.ogg";
    case 5: return "sound/courseBgm/du.ogg";
    default: return "sound/courseBgm/lianBgm" + std::to_string(engine::random::uniform(1, 4)) + ".ogg";
  }
}

void BaseCourseTemplet::playStepMusic(int templetId) { AudioMgr::playBGM(stepMusic(templetId)); }

SkeletonAnimMgr::DisplayPtr BaseCourseTemplet::addWinDisplay() {
  SkeletonAnimMgr::loadData(kWinSkeleton, kWinAtlas, kWinData);
  winDisplay_ = SkeletonAnimMgr::buildArmatureDisplay(kWinArmature, kWinData);
  if (!winDisplay_) return nullptr;
  winDisplay_->setPosition(kWinX, kWinY);
  winDisplay_->setVisible(false);
  field("Panel_alignCenterAll")->addChild(winDisplay_, kWinZOrder);
  return winDisplay_;
}

void BaseCourseTemplet::playWin(std::function<void()> onEnd) {
  // Without a display the call below still gets the null pointer, and playAnimationThen then runs
  // onEnd at the next frame, so a game waiting for the win can go on.
  if (winDisplay_) winDisplay_->setVisible(true);
  playAnimationThen(*this, winDisplay_, "start0", std::move(onEnd));
}

SkeletonAnimMgr::DisplayPtr BaseCourseTemplet::addMascot() {
  SkeletonAnimMgr::loadData(kMascotSkeleton, kMascotAtlas, kMascotData);
  mascot_ = SkeletonAnimMgr::buildArmatureDisplay(kMascotArmature, kMascotData);
  if (!mascot_) return nullptr;
  field("Node_popolo")->addChild(mascot_);
  SkeletonAnimMgr::playAnimation(mascot_, "start0", {}, 0);
  return mascot_;
}

void BaseCourseTemplet::playMascotCheer() {
  if (mascot_) SkeletonAnimMgr::playAnimation(mascot_, "start2", {}, 0);
}

void BaseCourseTemplet::playCheer(std::function<void()> onEnd) { AudioMgr::playEffect(kCheerSound, std::move(onEnd)); }
