/*
 * Runs a one-question game up to the moment a pick is judged, then hands over to the derived
 * game's rightPick or wrongPick. The constructor opens the layout, and the derived constructor
 * loads its own armatures before it calls buildOptions. Entering the scene plays the prompt, whose
 * end sets isCanTounch and lets picks count. The derived game holds further picks off through
 * isInRight and ends a right one with scoreAndFinish.
 */
#include "app/scenes/pinyinCourse/step6/SinglePickGame.h"

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

// The base is built before look_, so look.templetId is read before the rest of look is moved away.
SinglePickGame::SinglePickGame(Look look) : ListeningGame(look.templetId, 4), look_(std::move(look)) {
  openLayout(look_.layout);
  addSheet();
  startMusic();
}

void SinglePickGame::buildOptions() {
  std::vector<std::string> initials;
  if (lesson_.isInitial()) {
    initials = ListeningRules::shuffledInitials(CourseMgr::getSmTitle(lesson_.courseId, lesson_.content));
  }
  order_ = ListeningRules::makeOptions(lesson_, ListeningRules::optionTones(), initials);
  SkeletonAnimMgr::loadData("laba/laba_ske.json", "laba/laba_tex.json", "laba");
  std::vector<std::string> sounds;
  for (int i = 0; i < 4; ++i) {
    Choice& choice = choices_[i];
    choice.place = field("Node_" + std::to_string(i + 1));
    choice.option = order_[i];
    choice.display = buildDisplay(look_.optionArmature, look_.optionData, choice.place);
    if (choice.display) {
      choice.display->setScale(look_.optionScale);
      play(choice.display, "start0");
      const Box box = localBox(choice.display.get());
      // The tap area takes the display's unscaled box because it is the display's child and so
      // grows with optionScale.
      choice.area = UiMgr::createNullBotton(choice.display.get(), box.size.width, box.size.height, box.centre.x,
                                            box.centre.y);
      choice.area->setName("Button_option" + std::to_string(i + 1));
      onTap(choice.area.get(), [this, i] { onClickOptionsBtn(i); });
    }
    auto* voiceBtn = choice.place->getChildByName<engine::ui::Button>("voiceBtn");
    if (voiceBtn) {
      choice.speaker = buildDisplay("laba", "laba", voiceBtn);
      if (choice.speaker) {
        choice.speaker->setPosition(voiceBtn->getContentSize().width / 2.f, voiceBtn->getContentSize().height / 2.f);
      }
      // Lifted over the option's display, which shares this parent, so that the speaker is not
      // covered by it.
      voiceBtn->setLocalZOrder(1);
      play(choice.speaker, "start0");
      onTap(voiceBtn, [this, i] { onClickLabaBtn(i); }, true);
    }
    sounds.push_back(ListeningRules::optionSound(lesson_, choice.option));
  }
  // The options carry each of the tones 1 to 4 once, so a target tone of 3 matches exactly one of
  // them, wherever the shuffle put it.
  vtoneIndex = ListeningRules::drawTargetTone(lesson_);
  const std::string shown = ListeningRules::shownFrame(lesson_, sheet_, vtoneIndex);
  if (auto* vtone = field<engine::ui::ImageView>("vtone")) {
    // Lets the picture take its own size rather than be stretched to the size set in the layout.
    vtone->ignoreContentAdaptWithSize(true);
    vtone->loadTexture(shown, engine::ui::ImageSource::Frame);
    vtone->setScale(look_.shownScale);
  }
  logQuestion(1, 1, shown, sounds);
}

void SinglePickGame::onEnterTransitionFinish() {
  ListeningGame::onEnterTransitionFinish();
  playTitleSound();
}

void SinglePickGame::playTitleSound() {
  isCanTounch = false;
  playEffect(look_.prompt, [this] { isCanTounch = true; });
}

void SinglePickGame::onClickLabaBtn(int i) {
  Choice& choice = choices_[i];
  playEffect(ListeningRules::optionSound(lesson_, choice.option));
  // The reference stays valid because choices_ is a fixed array inside the scene. Neither
  // isCanTounch nor isInRight is checked, so listening is not held back with the picks.
  play(choice.speaker, "start1", [this, &choice] { play(choice.speaker, "start0"); });
}

bool SinglePickGame::checkBeRight(const Choice& choice) const {
  return ListeningRules::isRight(lesson_, choice.option, vtoneIndex);
}

void SinglePickGame::onClickOptionsBtn(int i) {
  if (!isCanTounch || isInRight) return;
  Choice& choice = choices_[i];
  // Nothing in this class switches the area on again, so after a wrong pick the child chooses
  // among the other options.
  if (choice.area) choice.area->setTouchEnabled(false);
  const bool right = checkBeRight(choice);
  logPick(i + 1, right);
  right ? rightPick(choice) : wrongPick(choice);
}

void SinglePickGame::scoreAndFinish() {
  // The score goes first, since a closed answer sheet appends nothing.
  scoreQuestion();
  endGame();
}
