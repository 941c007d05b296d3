/*
 * Runs four rounds of finding the matching balloons by ear. updateBallAnim fills the board and
 * counts the hits needed, playTitleSound gives the prompt and unlocks tapping, and the target
 * sound then repeats until the next round or exit. A tap goes through onClickBallBtn to hit, which
 * counts bursts and, at the last one, scores the question and starts the next board or the ending.
 * The question number title counts from 1 and indexes order_, so both must be set before a board
 * is built.
 */
#include "app/scenes/pinyinCourse/step6/BalloonShooting.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kPrompt = "sound/voiceStep6/yin_zi.ogg";
constexpr const char* kRepeat = "balloonRepeat";
constexpr float kTargetDelay = 4.f;
constexpr float kRepeatInterval = 8.f;
constexpr float kNextBoardDelay = 1.f;

std::string place(int i) { return "Node_ball" + std::to_string(i + 1); }
}  // namespace

BalloonShooting::BalloonShooting() : ListeningGame(kTempletId, 2) {
  openLayout("pinyinCourse/step6/balloonshooting/BalloonShootingLayer");
  startMusic();
  addSheet();
  SkeletonAnimMgr::loadDatas({{"pinyinCourse/step6/balloonshooting/balloon/balloon_ske.json",
                               "pinyinCourse/step6/balloonshooting/balloon/balloon_tex.json", "balloon"}});
  // Both are read by updateBallAnim as order_[title - 1], hence their place ahead of it.
  title = 1;
  order_ = ListeningRules::questionTones(lesson_);
  updateBallAnim();
  gun_ = buildDisplay("qiang", "balloon", field("Node_gun"));
  play(gun_, "start1");
  buildWinDisplay();
}

void BalloonShooting::onEnterTransitionFinish() {
  ListeningGame::onEnterTransitionFinish();
  shootCnt = 0;
  playTitleSound();
}

std::string BalloonShooting::targetSound() const { return ListeningRules::targetSound(lesson_, order_[title - 1]); }

// Locks tapping while the board is built; the timer in playTitleSound opens it again. Display,
// label and tap area are made for each of the twelve places, so options must hold at least that
// many entries.
void BalloonShooting::updateBallAnim() {
  isCanTounch = false;
  std::vector<std::string> initials;
  if (lesson_.isInitial()) {
    initials = ListeningRules::shuffledInitials(CourseMgr::getSmTitle(lesson_.courseId, lesson_.content));
  }
  const std::vector<int> tones = ListeningRules::balloonTones(lesson_);
  const auto options = ListeningRules::makeOptions(lesson_, tones, initials);
  // The tone a question asks: in an initial lesson the number of the own initial.
  int target = order_[title - 1];
  // In an initial lesson the question's own number does not say which balloons match. The option
  // judged right does: if it carries tone 1, target becomes 1 whatever order_ holds.
  for (const auto& option : options) {
    if (lesson_.isInitial() && ListeningRules::isRight(lesson_, option, 0)) target = option.tone;
  }
  // Counted from the same tone list that made the options, so the number needed agrees with the
  // balloons on the board.
  hitsNeeded_ = ListeningRules::balloonHits(tones, target);
  engine::Node* board = field("Panel_board");
  std::vector<std::string> frames;
  for (int i = 0; i < kBalloons; ++i) {
    engine::Node* node = field(place(i));
    Balloon& balloon = balloons_[i];
    balloon.option = options[i];
    balloon.display = buildDisplay("balloon_a", "balloon", node);
    // Animations count from 0: tone 1 floats as "start0" and bursts as "start0a" in hit.
    play(balloon.display, "start" + std::to_string(balloon.option.tone - 1));
    frames.push_back(ListeningRules::optionFrame(lesson_, sheet_, balloon.option));
    auto* label = labelOf(node);
    showLabel(label, frames.back());
    if (label) label->setPositionY(5.f);
    const Box box = balloon.display ? localBox(balloon.display.get()) : Box{};
    // The tap area is a child of the board and not of the balloon's node, so the position has to
    // be converted into board coordinates.
    const engine::Vec2 centre = UiMgr::convertSpace(node->getParent(), node->getPosition(), board);
    balloon.area = UiMgr::createNullBotton(board, box.size.width, box.size.height - 20.f, centre.x, centre.y);
    balloon.area->setName("Button_ball" + std::to_string(i + 1));
    onTap(balloon.area.get(), [this, i] { onClickBallBtn(i); });
  }
  logQuestion(title, 4, targetSound(), frames);
}

// The old displays and areas must go before updateBallAnim refills the same nodes, and title must
// move on first because the new board depends on it.
void BalloonShooting::updateTitle() {
  shootCnt = 0;
  ++title;
  for (Balloon& balloon : balloons_) {
    if (balloon.display) balloon.display->removeFromParent();
    if (balloon.area) balloon.area->removeFromParent();
    balloon = {};
  }
  updateBallAnim();
  // A tap on a leftover balloon in the pause counts against nobody.
  resetWrongTime();
  playTitleSound();
}

// Ends the previous question's repeat first, so that it cannot sound over the prompt. The target
// is heard, and taps count, only after 4 s.
void BalloonShooting::playTitleSound() {
  removeScheduler();
  AudioMgr::resetSyncEffect();
  playEffect(kPrompt);
  after(kTargetDelay, [this] {
    isCanTounch = true;
    playVtoneSound();
  });
}

void BalloonShooting::playVtoneSound() {
  playEffect(targetSound());
  intervalVoice();
}

// Stopping any earlier repeat first leaves a single one running. The target has just been played,
// so the next one comes after 8 s.
void BalloonShooting::intervalVoice() {
  removeScheduler();
  repeatEvery(kRepeat, kRepeatInterval, [this] {
    AudioMgr::resetSyncEffect();
    playEffect(targetSound());
  });
}

void BalloonShooting::removeScheduler() { stopRepeat(kRepeat); }

bool BalloonShooting::checkBeRight(const Balloon& balloon) const {
  return ListeningRules::isRight(lesson_, balloon.option, order_[title - 1]);
}

void BalloonShooting::onClickBallBtn(int i) {
  if (!isCanTounch) return;
  Balloon& balloon = balloons_[i];
  if (gun_) {
    // The gun's parent node is what moves, so the x is needed in the coordinates of that node's
    // own parent, two levels above the gun.
    const engine::Vec2 x = UiMgr::convertSpace(balloon.area->getParent(), balloon.area->getPosition(),
                                               gun_->getParent()->getParent());
    gun_->getParent()->setPositionX(x.x);
  }
  play(gun_, "start0");
  // Switched off before the pick is judged: a balloon takes one tap, so it cannot be counted twice
  // while its click effect runs.
  balloon.area->setTouchEnabled(false);
  const bool right = checkBeRight(balloon);
  logPick(i + 1, right);
  if (right) {
    // The reference stays good until the callback because balloons_ is a fixed array inside the
    // scene.
    UiMgr::playBtnClickEffect(balloon.display.get(), guard([this, &balloon, i] { hit(balloon, i); }));
    return;
  }
  play(gun_, "start2");
  wrongPick();
  playEffect("sound/voiceStep6/wrong_dudu.ogg");
}

void BalloonShooting::hit(Balloon& balloon, int i) {
  AudioMgr::resetSyncEffect();
  playEffect("sound/voiceStep6/qiang.ogg");
  play(balloon.display, "start" + std::to_string(balloon.option.tone - 1) + "a");
  if (auto* label = labelOf(field(place(i)))) label->setVisible(false);
  // Equality lets the question end just once. With 3 needed, hits 1 and 2 return here and the
  // third goes on to score.
  if (++shootCnt != hitsNeeded_) return;
  scoreQuestion();
  // Questions 1 to 3 lead to a new board after 1 s; the fourth plays the win animation, whose end
  // closes the game.
  if (title < 4) {
    after(kNextBoardDelay, [this] {
      updateTitle();
      pushGameStep();
    });
    return;
  }
  playWinThen(false, [this] { endGame(); });
  AudioMgr::resetSyncEffect();
  playEffect(kCheer);
}

void BalloonShooting::onExit() {
  removeScheduler();
  ListeningGame::onExit();
}
