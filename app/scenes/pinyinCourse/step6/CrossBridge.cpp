/*
 * Runs a four-question listening round as a chain of callbacks. updateTitle deals options to the
 * planks and starts the prompt; after a delay taps open and the target sound starts to repeat. A
 * tap stops the repeat and leads to rightPick, which steps title and calls updateTitle again, or
 * to wrongPick, which leaves the question open. title counts from 1 and selects both the gap and
 * the target tone, while isCanTounch, inTounch and isInPlay decide when taps and the target sound
 * are let through.
 */
#include "app/scenes/pinyinCourse/step6/CrossBridge.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kPrompt = "sound/voiceStep6/yin_zi.ogg";
constexpr const char* kRepeat = "crossBridgeRepeat";
constexpr const char* kPromptWait = "crossBridgePromptWait";
constexpr float kTargetDelay = 4.f;
constexpr float kRepeatInterval = 5.f;
constexpr float kCrossing = 950.f;
}  // namespace

CrossBridge::CrossBridge() : ListeningGame(kTempletId, 3) {
  openLayout("pinyinCourse/step6/crossbridge/CrossBridgeLayer");
  addSheet();
  buildWinDisplay();
  popolo_ = addMascot();
  if (popolo_) popoloStart_ = popolo_->getPosition();
  startMusic();
  title = 1;
  // Reads lesson_, so it has to come after openLayout, which fills it.
  order_ = ListeningRules::questionTones(lesson_);
  for (int i = 0; i < 4; ++i) {
    planks_[i].button = field<engine::ui::Button>("Button_" + std::to_string(i + 1));
    onTap(planks_[i].button, [this, i] { onClickOptionsBtn(i); });
  }
}

void CrossBridge::onEnterTransitionFinish() {
  ListeningGame::onEnterTransitionFinish();
  updateTitle();
}

std::string CrossBridge::targetSound() const { return ListeningRules::targetSound(lesson_, order_[title - 1]); }

engine::Node* CrossBridge::gap() const { return field("road" + std::to_string(title)); }

void CrossBridge::updateTitle() {
  isCanTounch = false;
  std::vector<std::string> initials;
  if (lesson_.isInitial()) {
    initials = ListeningRules::shuffledInitials(CourseMgr::getSmTitle(lesson_.courseId, lesson_.content));
  }
  const auto options = ListeningRules::makeOptions(lesson_, ListeningRules::optionTones(), initials);
  std::vector<std::string> frames;
  for (int i = 0; i < 4; ++i) {
    // Every road is shown first, then only the current gap is opened: with title 2, road2 alone
    // ends up hidden.
    field("road" + std::to_string(i + 1))->setVisible(true);
    Plank& plank = planks_[i];
    plank.button->setVisible(true);
    plank.button->setTouchEnabled(true);
    plank.option = options[i];
    // Read again for each question, so rightPick must have put its plank back before this runs.
    plank.start = plank.button->getPosition();
    frames.push_back(ListeningRules::optionFrame(lesson_, sheet_, plank.option));
    showLabel(labelOf(plank.button), frames.back());
  }
  gap()->setVisible(false);
  logQuestion(title, 4, targetSound(), frames);
  playTitleSound();
}

void CrossBridge::playTitleSound() {
  playEffect(kPrompt);
  // Taps open after this delay even if the prompt is still speaking; only the target sound waits
  // for its end.
  after(kTargetDelay, [this] {
    isCanTounch = true;
    // The target waits for a prompt that is still speaking, but never
    // sounds over a pick in play.
    whenEnded(kPromptWait, kPrompt, [this] {
      if (!isInPlay) playVtoneSound();
    });
  });
}

void CrossBridge::playVtoneSound() {
  if (AudioMgr::isPlaying(kPrompt) || isInPlay) return;
  playEffect(targetSound());
  intervalVoice();
}

void CrossBridge::intervalVoice() {
  removeScheduler();
  repeatEvery(kRepeat, kRepeatInterval, [this] {
    AudioMgr::resetSyncEffect();
    playEffect(targetSound());
  });
}

void CrossBridge::removeScheduler() { stopRepeat(kRepeat); }

bool CrossBridge::checkBeRight(const Plank& plank) const {
  return ListeningRules::isRight(lesson_, plank.option, order_[title - 1]);
}

void CrossBridge::onClickOptionsBtn(int place) {
  if (!isCanTounch || inTounch) return;
  Plank& plank = planks_[place];
  inTounch = true;
  const bool right = checkBeRight(plank);
  isInPlay = true;
  // The repeat does not test isInPlay itself, so it must stop here or the target would sound
  // during the pick.
  removeScheduler();
  logPick(place + 1, right);
  UiMgr::playBtnClickEffect(plank.button, guard([this, &plank, right] { right ? rightPick(plank) : wrongPick(plank); }));
}

void CrossBridge::rightPick(Plank& plank) {
  engine::Node* road = gap();
  // The gap's position in the plank's parent space, lowered by 20.
  const engine::Vec2 drop = positionFor(road, plank.button) - engine::Vec2{0.f, 20.f};
  plank.button->runAction(engine::make<engine::Sequence>(
      engine::make<engine::MoveTo>(1.f, drop), engine::make<engine::CallFunc>(guard([this, &plank, road] {
        plank.button->setVisible(false);
        road->setVisible(true);
        // Moved back while hidden, so the jump is not seen and updateTitle reads the right start.
        plank.button->setPosition(plank.start);
        play(popolo_, "start1");
        playEffect("sound/voiceStep6/Bridge_move.ogg");
        popolo_->runAction(engine::make<engine::Sequence>(
            engine::make<engine::MoveTo>(2.f, popoloStart_ + engine::Vec2{kCrossing, 0.f}),
            engine::make<engine::CallFunc>(guard([this] {
              playEffect(kCheer);
              play(popolo_, "start2", [this] {
                scoreQuestion();
                // After the last question inTounch and isInPlay stay set, so no further pick is
                // taken while the win display plays.
                if (title == 4) {
                  playWinThen(false, [this] { endGame(); });
                  return;
                }
                after(0.5f, [this] {
                  inTounch = false;
                  popolo_->setPosition(popoloStart_);
                  play(popolo_, "start0", {}, 0);
                  isInPlay = false;
                  // Must change before updateTitle, which uses it for the gap, the log and the
                  // target sound.
                  ++title;
                  updateTitle();
                  pushGameStep();
                });
              }, 0);
            }))));
      }))));
}

void CrossBridge::wrongPick(Plank& plank) {
  play(popolo_, "start1");
  // Stops 120 short of the gap at the mascot's own height: a gap at x 600 gives an edge at 480.
  const engine::Vec2 edge{positionFor(gap(), popolo_.get()).x - 120.f, popoloStart_.y};
  popolo_->runAction(engine::make<engine::Sequence>(
      engine::make<engine::MoveTo>(1.f, edge), engine::make<engine::CallFunc>(guard([this, &plank] {
        play(popolo_, "start3");
        // The qualifier is needed because wrongPick(Plank&) hides the base method of the same
        // name.
        ListeningGame::wrongPick();
        playEffect("sound/voiceStep6/Bridge_wrong.ogg", [this, &plank] {
          inTounch = false;
          // Stays disabled until the next updateTitle, so the same wrong plank cannot be picked
          // twice in a question.
          plank.button->setTouchEnabled(false);
          popolo_->setPosition(popoloStart_);
          play(popolo_, "start0", {}, 0);
          isInPlay = false;
          // playVtoneSound gives up while the prompt is playing or isInPlay is set, so both are
          // dealt with before it is called.
          AudioMgr::stopEffect();
          playVtoneSound();
        });
      }))));
}

void CrossBridge::onExit() {
  if (popolo_) SkeletonAnimMgr::stopAnimations(popolo_);
  if (win_) SkeletonAnimMgr::stopAnimations(win_);
  removeScheduler();
  ListeningGame::onExit();
}
