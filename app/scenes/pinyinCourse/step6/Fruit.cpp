/*
 * Runs a four-question round in which every picked fruit flies into the juicer before the answer
 * takes effect. updateTitle restores the fruits, deals new options and starts the prompt, after
 * which the target sound repeats. A tap goes through onClickOptionsBtn to landed, which either
 * shows the juice and moves title on, or reopens the same question without that fruit. isCanTounch
 * admits one tap at a time, and isInPlay silences the target while a pick is running.
 */
#include "app/scenes/pinyinCourse/step6/Fruit.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kPrompt = "sound/voiceStep6/yin_zi.ogg";
constexpr const char* kRepeat = "fruitRepeat";
constexpr const char* kPromptWait = "fruitPromptWait";
constexpr float kTargetDelay = 4.f;
constexpr float kRepeatInterval = 5.f;
constexpr float kJuiceShown = 3.f;
constexpr float kWrongSoundDelay = 0.7f;
// Indexed by the fruit's place, so the order must match Button_1 to Button_4.
constexpr const char* kJuices[] = {"lizhi_1.png", "pg_1.png", "sanzu_1.png", "mihout_1.png"};
}  // namespace

Fruit::Fruit() : ListeningGame(kTempletId, 2) {
  openLayout("pinyinCourse/step6/Fruit/FruitLayer");
  addSheet();
  SkeletonAnimMgr::loadDatas({{"pinyinCourse/step6/Fruit/zhazhiji/zhazhiji_ske.json",
                               "pinyinCourse/step6/Fruit/zhazhiji/zhazhiji_tex.json", "zhazhiji"}});
  startMusic();
  buildWinDisplay();
  engine::Node* juicerPlace = field("Node_juicer");
  juicer_ = buildDisplay("zhazhiji", "zhazhiji", juicerPlace);
  play(juicer_, "start0");
  const float width = juicer_ ? juicer_->getCascadeBoundingBox().size.width : 0.f;
  // Half the juicer's width to the right and 50 down: a juicer 200 wide at (500, 300) gives (600,
  // 250). Without a juicer the width counts as 0.
  drop_ = juicerPlace->getPosition() + engine::Vec2{width / 2.f, -50.f};
  field("Image_tip")->setVisible(false);
  for (int i = 0; i < 4; ++i) {
    FruitButton& fruit = fruits_[i];
    fruit.button = field<engine::ui::Button>("Button_" + std::to_string(i + 1));
    // Position and scale are taken once, before any flight changes them, and serve as the values
    // to restore for the whole game.
    fruit.start = fruit.button->getPosition();
    fruit.scaleX = fruit.button->getScaleX();
    fruit.scaleY = fruit.button->getScaleY();
    onTap(fruit.button, [this, i] { onClickOptionsBtn(i); });
  }
  title = 1;
  order_ = ListeningRules::questionTones(lesson_);
}

void Fruit::onEnterTransitionFinish() {
  ListeningGame::onEnterTransitionFinish();
  updateTitle();
}

std::string Fruit::targetSound() const { return ListeningRules::targetSound(lesson_, order_[title - 1]); }

void Fruit::updateTitle() {
  isCanTounch = false;
  std::vector<std::string> initials;
  if (lesson_.isInitial()) {
    initials = ListeningRules::shuffledInitials(CourseMgr::getSmTitle(lesson_.courseId, lesson_.content));
  }
  const auto options = ListeningRules::makeOptions(lesson_, ListeningRules::optionTones(), initials);
  std::vector<std::string> frames;
  for (int i = 0; i < 4; ++i) {
    FruitButton& fruit = fruits_[i];
    // A fruit that flew is left hidden and at half size, so visibility and scale are restored for
    // each question; landed has already reset its position.
    fruit.button->setTouchEnabled(true);
    fruit.button->setVisible(true);
    fruit.button->setBright(true);
    // Scale 1 of the fitted layout.
    fruit.button->setScale(fruit.scaleX, fruit.scaleY);
    fruit.option = options[i];
    frames.push_back(ListeningRules::optionFrame(lesson_, sheet_, fruit.option));
    showLabel(labelOf(fruit.button), frames.back());
  }
  logQuestion(title, 4, targetSound(), frames);
  playTitleSound();
}

void Fruit::playTitleSound() {
  playEffect(kPrompt);
  after(kTargetDelay, [this] {
    isCanTounch = true;
    whenEnded(kPromptWait, kPrompt, [this] {
      if (!isInPlay) playVtoneSound();
    });
  });
}

void Fruit::playVtoneSound() {
  if (AudioMgr::isPlaying(kPrompt) || isInPlay) return;
  playEffect(targetSound());
  intervalVoice();
}

void Fruit::intervalVoice() {
  removeScheduler();
  repeatEvery(kRepeat, kRepeatInterval, [this] {
    // The repeat is not stopped by a pick or a new question, so ticks that fall into either a pick
    // or the prompt are skipped here. targetSound is read on each tick and so follows title.
    if (AudioMgr::isPlaying(kPrompt) || isInPlay) return;
    playEffect(targetSound());
  });
}

void Fruit::removeScheduler() { stopRepeat(kRepeat); }

bool Fruit::checkBeRight(const FruitButton& fruit) const {
  return ListeningRules::isRight(lesson_, fruit.option, order_[title - 1]);
}

void Fruit::onClickOptionsBtn(int i) {
  if (!isCanTounch) return;
  // Closed at the first tap, which keeps a second fruit from flying; a wrong landing or the next
  // question opens it again.
  isCanTounch = false;
  FruitButton& fruit = fruits_[i];
  const bool right = checkBeRight(fruit);
  isInPlay = true;
  logPick(i + 1, right);
  play(juicer_, "start1");
  // drop_ is in the juicer's parent space, while MoveTo needs the space of the button's parent.
  const engine::Vec2 drop = UiMgr::convertSpace(field("Node_juicer")->getParent(), drop_, fruit.button->getParent());
  UiMgr::playBtnClickEffect(fruit.button, guard([this, &fruit, i, right, drop] {
    fruit.button->runAction(engine::make<engine::Sequence>(
        engine::make<engine::Spawn>(engine::make<engine::MoveTo>(1.f, drop),
                                    engine::make<engine::ScaleTo>(1.f, 0.5f * fruit.scaleX, 0.5f * fruit.scaleY)),
        engine::make<engine::CallFunc>(guard([this, &fruit, i, right] { landed(fruit, i, right); }))));
  }));
}

// Finishes a pick once the fruit is in the juicer. Each branch moves the hidden fruit back to its
// start, where it waits unseen until updateTitle shows it.
void Fruit::landed(FruitButton& fruit, int i, bool right) {
  fruit.button->setVisible(false);
  playEffect("sound/voiceStep6/Fruit_on.ogg");
  if (right) {
    play(juicer_, "start3", [this, &fruit, i] {
      showJuice(i);
      playEffect("sound/voiceStep6/Fruit_right.ogg");
      play(juicer_, "start0");
      fruit.button->setPosition(fruit.start);
      after(kJuiceShown, [this] {
        scoreQuestion();
        // On the last question isInPlay stays set and taps stay closed while the win display runs.
        if (title == 4) {
          playWinThen(true, [this] { endGame(); });
          return;
        }
        isInPlay = false;
        // Has to come before updateTitle, which reads it for the log and the target tone.
        ++title;
        field("Image_tip")->setVisible(false);
        updateTitle();
        pushGameStep();
      });
    });
    return;
  }
  // Runs beside the animation below: after 0.7 seconds the landing sound is cut off by the wrong
  // sound.
  after(kWrongSoundDelay, [this] {
    AudioMgr::stopEffect();
    playEffect("sound/voiceStep6/Fruit_wrong.ogg");
  });
  play(juicer_, "start4", [this, &fruit] {
    play(juicer_, "start0");
    fruit.button->setPosition(fruit.start);
    ListeningGame::wrongPick();
    isCanTounch = true;
    // Must be cleared before playVtoneSound, which otherwise returns without a sound.
    isInPlay = false;
    playVtoneSound();
  });
}

void Fruit::showJuice(int i) {
  auto* tip = field<engine::ui::ImageView>("Image_tip");
  tip->ignoreContentAdaptWithSize(true);
  tip->loadTexture(kJuices[i], engine::ui::ImageSource::Frame);
  // Made transparent before it becomes visible, so the picture fades in without a flash.
  tip->setOpacity(0);
  tip->setVisible(true);
  tip->runAction(engine::make<engine::FadeIn>(1.f));
  // The tip is reused for each question, so the previous sparkle is removed before a new one is
  // added.
  if (sparkle_) sparkle_->removeFromParent();
  sparkle_ = buildDisplay("zhazhiji_tx", "zhazhiji", tip);
  if (!sparkle_) return;
  sparkle_->setPosition(tip->getContentSize().width / 2.f, tip->getContentSize().height / 2.f);
  sparkle_->setLocalZOrder(100);
  play(sparkle_, "start0", {}, 0);
}

void Fruit::onExit() {
  removeScheduler();
  ListeningGame::onExit();
}
