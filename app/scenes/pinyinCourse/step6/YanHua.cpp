/*
 * Runs four questions in which a spoken target is matched to one of four labelled rockets. Each
 * question builds fresh rockets, plays the prompt, then speaks the target and repeats it through a
 * keyed timer until a right pick sets isInPlay. A wrong pick returns the untapped rockets to play;
 * a right one sets off the bursts, scores, and either moves to the next question or shows the win
 * display. title counts from 1 and order_ from 0, so the running target is order_[title - 1].
 */
#include "app/scenes/pinyinCourse/step6/YanHua.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kPrompt = "sound/voiceStep6/yin_zi.ogg";
constexpr const char* kChain = "yanhuaChain";
// Kept apart from kChain, so that waiting for the prompt and the repeat of the target do not
// replace each other.
constexpr const char* kPromptWait = "yanhuaPromptWait";
constexpr float kTargetDelay = 4.f;
constexpr float kRepeatInterval = 5.f;
// Bursts start up to 2 s late, so the last one still has 2 s on screen before the question
// changes.
constexpr float kAfterBursts = 4.f;
constexpr float kBurstScales[] = {1.f, 1.3f, 1.5f, 1.7f, 2.f, 2.3f};
constexpr int kBursts = 8;
}  // namespace

YanHua::YanHua() : ListeningGame(kTempletId, 1) {
  openLayout("pinyinCourse/step6/yanhua/YanHuaLayer");
  addSheet();
  SkeletonAnimMgr::loadDatas({{"pinyinCourse/step6/yanhua/fireworks/fireworks_ske.json",
                               "pinyinCourse/step6/yanhua/fireworks/fireworks_tex.json", "yanhua"}});
  startMusic();
  buildWinDisplay();
  title = 1;
  // Must come before updateFireworkAnim, which reads the target from order_ when it logs the
  // question.
  order_ = ListeningRules::questionTones(lesson_);
  updateFireworkAnim();
}

void YanHua::onEnterTransitionFinish() {
  ListeningGame::onEnterTransitionFinish();
  playTitleSound();
}

std::string YanHua::targetSound() const { return ListeningRules::targetSound(lesson_, order_[title - 1]); }

bool YanHua::promptPlaying() const { return AudioMgr::isPlaying(kPrompt); }

void YanHua::updateFireworkAnim() {
  std::vector<std::string> initials;
  if (lesson_.isInitial()) {
    initials = ListeningRules::shuffledInitials(CourseMgr::getSmTitle(lesson_.courseId, lesson_.content));
  }
  const auto options = ListeningRules::makeOptions(lesson_, ListeningRules::optionTones(), initials);
  std::vector<std::string> frames;
  for (int i = 0; i < 4; ++i) {
    engine::Node* place = field("Node_p" + std::to_string(i + 1));
    Rocket& rocket = rockets_[i];
    // Drops the last question's display, tap area and tapped mark. updateTitle takes the old
    // displays off the scene before this, while the rockets still point to them.
    rocket = {};
    rocket.option = options[i];
    rocket.display = buildDisplay("fireworks", "yanhua", place);
    play(rocket.display, "start1");
    frames.push_back(ListeningRules::optionFrame(lesson_, sheet_, rocket.option));
    auto* label = labelOf(place);
    showLabel(label, frames.back());
    if (label) {
      label->setPositionY(-40.f);
      label->setScale(0.9f);
      // The label hangs on the place and not on the rocket, so it is hidden anew for each question
      // and returns once the rocket has faded in.
      label->setVisible(false);
    }
    if (!rocket.display) continue;
    // Without this the fade would not reach the parts below the display.
    rocket.display->setCascadeOpacityEnabled(true);
    rocket.display->setOpacity(0);
    rocket.display->runAction(engine::make<engine::Sequence>(
        engine::make<engine::FadeIn>(1.f), engine::make<engine::CallFunc>(guard([label] {
          if (label) label->setVisible(true);
        }))));
    const Box box = localBox(rocket.display.get());
    rocket.area = UiMgr::createNullBotton(rocket.display.get(), box.size.width, box.size.height, box.centre.x,
                                          box.centre.y);
    rocket.area->setName("Button_rocket" + std::to_string(i + 1));
    onTap(rocket.area.get(), [this, i] { onClickBoazhuBtn(i); });
  }
  logQuestion(title, 4, targetSound(), frames);
}

void YanHua::updateTitle() {
  // Advanced first, because the rockets' log line and the new target both depend on it: title 2
  // reads order_[1].
  ++title;
  for (Rocket& rocket : rockets_) {
    if (rocket.display) rocket.display->removeFromParent();
  }
  updateFireworkAnim();
  playTitleSound();
  resetClick();
}

void YanHua::playTitleSound() {
  playEffect(kPrompt);
  // A target that finds the prompt still speaking waits for its end.
  afterKeyed(kChain, kTargetDelay, [this] { whenEnded(kPromptWait, kPrompt, [this] { playVtoneSound(); }); });
}

void YanHua::playVtoneSound() {
  if (promptPlaying()) {
    engine::log::info("YanHua: the prompt still plays, the target waits for the next question");
    return;
  }
  // Returning without a new timer ends the chain; playTitleSound starts it again for the next
  // question.
  if (isInPlay) return;
  playEffect(targetSound());
  // One chain at most: this replaces a call still pending.
  afterKeyed(kChain, kRepeatInterval, [this] { playVtoneSound(); });
}

bool YanHua::checkBeRight(const Rocket& rocket) const {
  return ListeningRules::isRight(lesson_, rocket.option, order_[title - 1]);
}

void YanHua::onClickBoazhuBtn(int i) {
  if (promptPlaying()) {
    engine::log::info("YanHua: a rocket tapped while the prompt plays");
    return;
  }
  Rocket& rocket = rockets_[i];
  rocket.tapped = true;
  // All four are shut while the result plays. After a wrong pick on rocket 2, resetClick opens
  // only 1, 3 and 4.
  for (Rocket& r : rockets_) {
    if (r.area) r.area->setTouchEnabled(false);
  }
  const bool right = checkBeRight(rocket);
  logPick(i + 1, right);
  if (right) {
    isInPlay = true;
    playEffect("sound/voiceStep6/yanhua.ogg");
    play(rocket.display, "start1a", [this] {
      explosion();
      after(kAfterBursts, [this] {
        // Scored before the title check so that the fourth question counts too.
        scoreQuestion();
        // isInPlay stays true on this path, which keeps the target silent during the win display,
        // and title never passes the end of order_.
        if (title == 4) {
          playWinThen(true, [this] { endGame(); });
          return;
        }
        // Cleared before updateTitle, or playVtoneSound would refuse to speak the new target.
        isInPlay = false;
        updateTitle();
        pushGameStep();
      });
    });
    return;
  }
  wrongPick();
  playEffect("sound/voiceStep6/yanhuaFail.ogg");
  play(rocket.display, "start1b", [this] { resetClick(); });
}

void YanHua::resetClick() {
  for (Rocket& rocket : rockets_) {
    if (rocket.area && !rocket.tapped) rocket.area->setTouchEnabled(true);
  }
}

void YanHua::createYanHua() {
  for (int i = 1; i <= kBursts; ++i) bursts_.push_back(buildDisplay("fireworks_1", "yanhua", field("Node_h" + std::to_string(i))));
}

void YanHua::explosion() {
  // The eight displays are made at the first right pick and used again for later ones, which is
  // why each is stopped and hidden before its new start.
  if (bursts_.empty()) createYanHua();
  for (const Display& burst : bursts_) {
    if (!burst) continue;
    const float scale = kBurstScales[engine::random::uniform(0, std::size(kBurstScales) - 1)];
    burst->setScale(scale);
    SkeletonAnimMgr::stopAnimations(burst);
    burst->setVisible(false);
    // Whole seconds, 0, 1 or 2, so the bursts go up in up to three waves.
    const float delay = static_cast<float>(engine::random::uniform(0, 2));
    after(delay, [this, burst] {
      burst->setVisible(true);
      play(burst, "start0");
    });
  }
}

void YanHua::onExit() {
  ListeningGame::onExit();
  // Empty when the scene is left before any right pick; then only the rockets are stopped.
  for (const Display& burst : bursts_) {
    if (burst) SkeletonAnimMgr::stopAnimations(burst);
  }
  for (const Rocket& rocket : rockets_) {
    if (rocket.display) SkeletonAnimMgr::stopAnimations(rocket.display);
  }
}
