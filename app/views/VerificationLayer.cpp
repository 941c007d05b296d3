/*
 * Asks a multiplication question and reports whether it was solved. updateQuestion() stores the
 * product in rightNum and a number on each answer button; onAnswerBtn() compares the two, then
 * closes the popup or asks anew. isRight carries the outcome to onCloseHandler(), which passes it
 * on after the popup is gone.
 */
#include "app/views/VerificationLayer.h"

#include <algorithm>
#include <string>

#include "app/mgr/UiMgr.h"
#include "app/utils/GameUtils.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextAtlas.h"

VerificationLayer::VerificationLayer(Callback rightCallback, Callback closeCallback)
    : rightCallback_(std::move(rightCallback)), closeCallback_(std::move(closeCallback)) {
  loadCsbRes(kLayout);
  field("Image_wrongSign")->setVisible(false);
  updateQuestion();
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_close"),
                               [this](engine::ui::Widget* sender) { onClickUIBtn(sender); });
  for (int i = 1; i <= kAnswers; ++i) {
    UiMgr::addTouchEventListener(answerButton(i), [this](engine::ui::Widget* sender) { onAnswerBtn(sender); });
  }
}

std::shared_ptr<BaseLayer> VerificationLayer::create(const Args& args) {
  return engine::make<VerificationLayer>(argAt<Callback>(args, 0), argAt<Callback>(args, 1));
}

engine::ui::Widget* VerificationLayer::answerButton(int i) const {
  return field<engine::ui::Widget>("Button_a" + std::to_string(i));
}

void VerificationLayer::updateQuestion() {
  // Factors from 2 to 9 give products from 4 to 81, the same range the offered answers are drawn
  // from.
  num1 = static_cast<int>(engine::random::uniform(2, 9));
  num2 = static_cast<int>(engine::random::uniform(2, 9));
  rightNum = num1 * num2;
  field<engine::ui::TextAtlas>("AtlasLabel_q1")->setString(std::to_string(num1));
  field<engine::ui::TextAtlas>("AtlasLabel_q2")->setString(std::to_string(num2));

  std::vector<int> answers = GameUtils::randomEx(4, 81, kAnswers);
  if (std::find(answers.begin(), answers.end(), rightNum) == answers.end()) {
    // When the draw missed the product, it overwrites one slot at random: for 6 x 7, some button
    // gets 42. Subtracting 1 turns the pick into an index from 0.
    answers[static_cast<std::size_t>(engine::random::uniform(1, kAnswers) - 1)] = rightNum;
  }
  for (int i = 1; i <= kAnswers; ++i) {
    const int answer = answers[static_cast<std::size_t>(i - 1)];
    field<engine::ui::TextAtlas>("AtlasLabel_a" + std::to_string(i))->setString(std::to_string(answer));
    // Kept on the button so that the tap can be judged without parsing the label.
    answerButton(i)->setProperty(kNumProperty, answer);
  }
  setAnswerBtnEnable(true);
  isRight = false;
}

void VerificationLayer::setAnswerBtnEnable(bool enable) {
  for (int i = 1; i <= kAnswers; ++i) answerButton(i)->setTouchEnabled(enable);
}

void VerificationLayer::onAnswerBtn(engine::ui::Widget* sender) {
  // A gate that is closing takes no answer: it must not turn right late.
  if (!sender || isClosing()) return;
  // Locks all answers until updateQuestion() unlocks them, so that a second tap can't change the
  // result while the click effect plays.
  setAnswerBtnEnable(false);
  // A button without a number yields -1, which no product can equal.
  isRight = sender->getPropertyOr<int>(kNumProperty, -1) == rightNum;
  const bool right = isRight;
  UiMgr::playBtnClickEffect(sender, [this, right] {
    if (right) {
      field<engine::ui::Widget>("Button_close")->setTouchEnabled(false);
      closeSelf();
    } else {
      updateQuestion();
    }
  });
}

void VerificationLayer::onClickUIBtn(engine::ui::Widget*) { closeSelf(); }

void VerificationLayer::onCloseHandler() {
  // The outcome and callbacks are taken into locals because the lambda below runs later and must
  // not depend on the popup.
  const bool right = isRight;
  Callback onClose = std::move(closeCallback_);
  Callback onRight = std::move(rightCallback_);
  closeCallback_ = nullptr;
  rightCallback_ = nullptr;
  BaseLayer::onCloseHandler();
  // Uses the director's scheduler, since the removal stops the popup's own timers. The close
  // callback runs for either outcome, and before the one for a right answer.
  engine::Director::instance().getScheduler().scheduleOnce(
      [onClose, onRight, right] {
        if (onClose) onClose();
        if (onRight && right) onRight();
      },
      nullptr, kCallbackDelay, {});
}
