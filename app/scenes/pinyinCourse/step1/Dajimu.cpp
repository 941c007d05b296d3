/*
 * Runs a puzzle in which lettered blocks are dragged onto their outlines. One touch listener
 * drives it: a grab sets draggedIndex, moves follow the finger, and a release either calls place
 * or slides the block back to the position saved in the constructor. Hit tests use the scene's
 * coordinates, while blocks move in those of their parent. place counts the blocks, and the last
 * one starts the cheer and the win display, whose end leads to completeHandler.
 */
#include "app/scenes/pinyinCourse/step1/Dajimu.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step1/Step1Shared.h"
#include "app/utils/GameUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr PinyinNames::LetterSheet kSheet = PinyinNames::LetterSheet::QiPy1;
// The tag lets a new grab stop the slide home without touching other actions of the block.
constexpr int kSlideTag = 41;
constexpr float kFadeIn = 1.f;
constexpr float kBlinkTime = 1.f;
constexpr int kBlinks = 2;

// Two flashes in kBlinkTime: hidden and shown again, twice.
engine::FiniteTimeActionPtr blink() {
  using namespace engine;
  // With 1 s and two blinks each half lasts 0.25 s, so the four delays add up to kBlinkTime.
  const float half = kBlinkTime / kBlinks / 2.f;
  std::vector<FiniteTimeActionPtr> steps;
  for (int i = 0; i < kBlinks; ++i) {
    steps.push_back(make<Hide>());
    steps.push_back(make<DelayTime>(half));
    steps.push_back(make<Show>());
    steps.push_back(make<DelayTime>(half));
  }
  return make<Sequence>(steps);
}
}  // namespace

Dajimu::Dajimu() {
  loadCsbRes(kLayout);
  showCommonUI();
  playStepMusic(kTempletId);
  step1::addLetterSheet(kSheet);
  addWinDisplay();
  addMascot();
  if (mascot()) mascot()->setVisible(false);
  content = CourseMgr::getContent();
  courseId = CourseMgr::getCurCourseId();
  courseName = CourseMgr::CourseTypeName(courseId);
  for (int i = 1; i <= kBlocks; ++i) {
    Block& block = blocks_[i - 1];
    block.node = field("jimu_" + std::to_string(i));
    block.outline = field("jimu_xu" + std::to_string(i));
    auto letter = step1::letterPicture(*this, kSheet);
    const engine::Size size = block.node->getContentSize();
    letter->setScale(kLetterScale);
    letter->setPosition(size.width / 2.f, size.height / 2.f);
    block.node->addChild(letter);
    // The home position is saved once here, not at each grab: a block caught in the middle of its
    // slide would otherwise take that point as its home.
    block.posx = block.node->getPositionX();
    block.posy = block.node->getPositionY();
    // State 0 means still to be placed; place sets 1, and onTouchBegan then passes the block over.
    block.state = 0;
  }
  listener_ = std::make_shared<engine::TouchListener>();
  listener_->onBegan = [this](const engine::Touch& t) { return onTouchBegan(t.location); };
  listener_->onMoved = [this](const engine::Touch& t) { onTouchMoved(t.location); };
  listener_->onEnded = [this](const engine::Touch& t) { onTouchEnded(t.location); };
  // A touch taken away counts as a release outside every outline.
  listener_->onCancelled = [this](const engine::Touch& t) { onTouchEnded(t.location, true); };
  // Bound to the scene, not to block 1: a listener of a hidden node gets no
  // touches, and block 1 hides once placed.
  engine::EventDispatcher::instance().addTouchListener(listener_, this);
}

void Dajimu::onEnterTransitionFinish() {
  BaseCourseTemplet::onEnterTransitionFinish();
  cnt = 0;
  AudioMgr::resetSyncEffect();
  AudioMgr::playEffect(kFirstVoice, [this] {
    // A player who has grabbed a block before the voice ends gets no guide, since the removal in
    // onTouchBegan has already run.
    if (!grabbed_) {
      const engine::Node& panel = *field("Panel_1");
      // Block and outline positions are in Panel_1's coordinates, but the guide is attached to the
      // scene, so both ends are carried over.
      const engine::Vec2 from = step1::carry(panel, blocks_[0].node->getPosition(), *this);
      const engine::Vec2 to = step1::carry(panel, blocks_[0].outline->getPosition(), *this);
      handGuideNode = GameUtils::addHandGuide(this, from, to);
    }
    AudioMgr::playEffect(step1::plainSound(*this), [] { AudioMgr::playEffect(kSecondVoice); });
  });
}

engine::Rect Dajimu::hitRect(const engine::Node& node) const {
  const engine::Vec2 at = step1::carry(*node.getParent(), node.getPosition(), *this);
  const engine::Size size = node.getContentSize();
  // Takes the position as the middle of the node: at 300, 200 with a size of 100 by 80 the
  // rectangle starts at 250, 160. Scale is not counted.
  return {at.x - size.width / 2.f, at.y - size.height / 2.f, size.width, size.height};
}

bool Dajimu::onTouchBegan(engine::Vec2 at) {
  for (int i = 1; i <= kBlocks; ++i) {
    Block& block = blocks_[i - 1];
    // Where blocks overlap, the one with the lowest number is taken.
    if (block.state != 0 || !hitRect(*block.node).containsPoint(at)) continue;
    AudioMgr::playEffect(step1::plainSound(*this));
    draggedIndex = i;
    // A slide still running would pull the block away from the finger.
    block.node->stopActionByTag(kSlideTag);
    block.node->setLocalZOrder(1);
    grabbed_ = true;
    GameUtils::removeHandGuide(handGuideNode);
    handGuideNode.reset();
    return true;
  }
  return false;
}

void Dajimu::onTouchMoved(engine::Vec2 at) {
  if (!draggedIndex) return;
  engine::Node* node = blocks_[draggedIndex - 1].node;
  node->setPosition(node->getParent()->convertToNodeSpace(at));
}

void Dajimu::onTouchEnded(engine::Vec2 at, bool cancelled) {
  if (!draggedIndex) return;
  const int index = draggedIndex;
  // Cleared before either outcome, so later moves no longer reach this block.
  draggedIndex = 0;
  // The release point decides, not the block's own rectangle, and only the outline with the same
  // number accepts it.
  if (!cancelled && hitRect(*blocks_[index - 1].outline).containsPoint(at)) {
    place(index);
    return;
  }
  Block& block = blocks_[index - 1];
  block.node->setLocalZOrder(0);
  auto slide = engine::make<engine::MoveTo>(kSlideHome, engine::Vec2{block.posx, block.posy});
  slide->setTag(kSlideTag);
  block.node->runAction(slide);
}

void Dajimu::place(int index) {
  Block& block = blocks_[index - 1];
  AudioMgr::playEffect(step1::plainSound(*this));
  block.node->setVisible(false);
  // The outline itself becomes the finished picture, which fades in from opacity 0 and then
  // blinks. An outline that is no ImageView keeps its look, but the block still counts.
  if (auto* outline = dynamic_cast<engine::ui::ImageView*>(block.outline)) outline->loadTexture(kFinishedPictures[index - 1]);
  block.outline->setOpacity(0);
  block.outline->runAction(engine::make<engine::Sequence>(engine::make<engine::FadeIn>(kFadeIn), blink()));
  block.state = 1;
  ++cnt;
  if (cnt != kBlocks) return;
  if (mascot()) mascot()->setVisible(true);
  playCheer();
  playMascotCheer();
  // playWin calls back even when the win display is missing, so the step still ends after
  // kEndPause.
  playWin([this] { scheduleOnce([this] { completeHandler(); }, kEndPause, "complete"); });
}

void Dajimu::onExit() {
  // The cheer started by playMascotCheer loops without an end of its own.
  SkeletonAnimMgr::stopAnimations(mascot());
  SkeletonAnimMgr::stopAnimations(winDisplay());
  stopAllActions();
  unscheduleAllCallbacks();
  AudioMgr::stopEffect();
  BaseCourseTemplet::onExit();
}
