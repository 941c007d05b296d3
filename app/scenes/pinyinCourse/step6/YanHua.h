#pragma once
// Four questions with four firework rockets: the child hears a syllable and
// taps the rocket written that way; it takes off and bursts light the sky.
// A wrong rocket fizzles. Taps are refused only while the prompt speaks.
#include <array>
#include <memory>

#include "app/scenes/pinyinCourse/step6/ListeningGame.h"

namespace engine::ui {
class Button;
}

class YanHua : public ListeningGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.YanHua";
  static constexpr int kTempletId = 61;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<YanHua>(); }

  YanHua();
  void onEnterTransitionFinish() override;
  void onExit() override;

 private:
  struct Rocket {
    Display display;
    std::shared_ptr<engine::ui::Button> area;
    ListeningRules::Option option;
    bool tapped = false;
  };

  void updateFireworkAnim();
  void updateTitle();
  void playTitleSound();
  void playVtoneSound();
  void onClickBoazhuBtn(int place);
  void resetClick();
  void createYanHua();
  void explosion();
  bool checkBeRight(const Rocket& rocket) const;
  bool promptPlaying() const;
  std::string targetSound() const;

  std::vector<int> order_;
  std::array<Rocket, 4> rockets_;
  std::vector<Display> bursts_;
};
