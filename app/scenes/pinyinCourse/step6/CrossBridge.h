#pragma once
// Four questions on a bridge with a gap: the child hears a syllable and taps
// the plank written that way; it fills the gap and the mascot crosses. A
// wrong plank makes the mascot fall and the syllable sound again.
#include <array>
#include <memory>

#include "app/scenes/pinyinCourse/step6/ListeningGame.h"

namespace engine::ui {
class Button;
}

class CrossBridge : public ListeningGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.CrossBridge";
  static constexpr int kTempletId = 62;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<CrossBridge>(); }

  CrossBridge();
  void onEnterTransitionFinish() override;
  void onExit() override;

 private:
  struct Plank {
    engine::ui::Button* button = nullptr;
    ListeningRules::Option option;
    engine::Vec2 start;
  };

  void updateTitle();
  void playTitleSound();
  void playVtoneSound();
  void intervalVoice();
  void removeScheduler();
  void onClickOptionsBtn(int place);
  bool checkBeRight(const Plank& plank) const;
  void rightPick(Plank& plank);
  void wrongPick(Plank& plank);
  std::string targetSound() const;
  engine::Node* gap() const;

  Display popolo_;
  engine::Vec2 popoloStart_;
  std::vector<int> order_;
  std::array<Plank, 4> planks_;
  bool inTounch = false;
};
