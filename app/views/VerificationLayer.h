#pragma once
// The parental gate: the product of two numbers from 2 to 9, with six
// answers from 4 to 81 of which one is right. A right answer closes the gate
// and, 0.1 s after its removal, runs the close callback and then the right
// callback; a wrong one brings a new question; the close button (or the back
// key) runs only the close callback. Each gate keeps its own callbacks.
#include <array>

#include "app/app/SceneRegistry.h"
#include "app/views/BaseLayer.h"

namespace engine::ui {
class Widget;
}

class VerificationLayer : public BaseLayer {
 public:
  static constexpr const char* kLayout = "view/VerificationLayer";
  static constexpr int kAnswers = 6;
  static constexpr float kCallbackDelay = 0.1f;
  // Node property holding an answer button's number (int).
  static constexpr const char* kNumProperty = "num";

  VerificationLayer(Callback rightCallback, Callback closeCallback);
  // Arguments: right callback, close callback; either may be absent.
  static std::shared_ptr<BaseLayer> create(const Args& args);
  std::string_view className() const override { return "VerificationLayer"; }

  void updateQuestion();
  void setAnswerBtnEnable(bool enable);
  void onAnswerBtn(engine::ui::Widget* sender);
  void onClickUIBtn(engine::ui::Widget* sender);
  void onCloseHandler() override;

  int num1 = 0;
  int num2 = 0;
  int rightNum = 0;
  bool isRight = false;

 private:
  engine::ui::Widget* answerButton(int i) const;

  Callback rightCallback_;
  Callback closeCallback_;
};
