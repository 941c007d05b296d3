#pragma once
// Four questions on a board of twelve balloons: the child hears a syllable
// and shoots every balloon written that way; the question ends when all of
// them have burst.
#include <array>
#include <memory>

#include "app/scenes/pinyinCourse/step6/ListeningGame.h"

namespace engine::ui {
class Button;
}

class BalloonShooting : public ListeningGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.BalloonShooting";
  static constexpr int kTempletId = 60;
  static constexpr int kBalloons = 12;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<BalloonShooting>(); }

  BalloonShooting();
  void onEnterTransitionFinish() override;
  void onExit() override;

 private:
  struct Balloon {
    Display display;
    std::shared_ptr<engine::ui::Button> area;
    ListeningRules::Option option;
  };

  void updateBallAnim();
  void updateTitle();
  void playTitleSound();
  void playVtoneSound();
  void intervalVoice();
  void removeScheduler();
  void onClickBallBtn(int place);
  bool checkBeRight(const Balloon& balloon) const;
  void hit(Balloon& balloon, int place);
  std::string targetSound() const;

  std::vector<int> order_;
  std::array<Balloon, kBalloons> balloons_;
  int hitsNeeded_ = 0;
  int shootCnt = 0;
  Display gun_;
};
