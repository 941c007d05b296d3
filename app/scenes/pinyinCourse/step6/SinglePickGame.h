#pragma once
// What the gift-box, biscuit and slingshot games share: one question, the
// item shown written, four options each with a speaker that plays its
// sound, the prompt before taps count, and the lock after a wrong pick.
#include <array>
#include <memory>
#include <string>

#include "app/scenes/pinyinCourse/step6/ListeningGame.h"

namespace engine::ui {
class Button;
}

class SinglePickGame : public ListeningGame {
 public:
  struct Look {
    int templetId = 0;
    std::string layout;
    std::string prompt;
    std::string optionArmature;
    std::string optionData;
    float optionScale = 1.f;
    float shownScale = 1.f;
  };

  void onEnterTransitionFinish() override;

 protected:
  struct Choice {
    engine::Node* place = nullptr;
    Display display;
    Display speaker;
    std::shared_ptr<engine::ui::Button> area;
    ListeningRules::Option option;
  };

  explicit SinglePickGame(Look look);
  // The options, their speakers and the shown picture; after the game's
  // data is loaded.
  void buildOptions();
  void playTitleSound();
  void onClickLabaBtn(int place);
  void onClickOptionsBtn(int place);
  bool checkBeRight(const Choice& choice) const;
  virtual void rightPick(Choice& choice) = 0;
  virtual void wrongPick(Choice& choice) = 0;
  // The right pick's end: the score, then completeHandler.
  void scoreAndFinish();

  Look look_;
  std::vector<ListeningRules::Option> order_;
  int vtoneIndex = 0;
  std::array<Choice, 4> choices_;
  bool isInRight = false;
};
