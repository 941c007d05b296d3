#pragma once
// Four questions beside a juicer: the child hears a syllable and taps the
// fruit written that way; the right fruit becomes juice, a wrong one is
// thrown out and stays gone for the rest of the question.
#include <array>
#include <memory>

#include "app/scenes/pinyinCourse/step6/ListeningGame.h"

namespace engine::ui {
class Button;
}

class Fruit : public ListeningGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.Fruit";
  static constexpr int kTempletId = 63;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<Fruit>(); }

  Fruit();
  void onEnterTransitionFinish() override;
  void onExit() override;

 private:
  struct FruitButton {
    engine::ui::Button* button = nullptr;
    ListeningRules::Option option;
    engine::Vec2 start;
    float scaleX = 1.f;
    float scaleY = 1.f;
  };

  void updateTitle();
  void playTitleSound();
  void playVtoneSound();
  void intervalVoice();
  void removeScheduler();
  void onClickOptionsBtn(int place);
  bool checkBeRight(const FruitButton& fruit) const;
  void landed(FruitButton& fruit, int place, bool right);
  void showJuice(int place);
  std::string targetSound() const;

  std::vector<int> order_;
  std::array<FruitButton, 4> fruits_;
  Display juicer_;
  Display sparkle_;
  engine::Vec2 drop_;  // in Node_juicer's parent's space
};
