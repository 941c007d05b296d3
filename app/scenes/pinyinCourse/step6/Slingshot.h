#pragma once
// One question: the item shown written and four birds, each with a speaker;
// every tapped bird is flung from the slingshot, and the one that sounds
// like the writing knocks the monster over.
#include <memory>

#include "app/scenes/pinyinCourse/step6/SinglePickGame.h"

class Slingshot : public SinglePickGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.Slingshot";
  static constexpr int kTempletId = 71;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<Slingshot>(); }

  Slingshot();

 private:
  void rightPick(Choice& choice) override;
  void wrongPick(Choice& choice) override;
  // Every pick first flies the bird to the slingshot, then goes on.
  void launch(Choice& choice, std::function<void()> then);

  Display slingshot_;
  Display monster_;
  engine::Vec2 launchPoint_;  // in Node_dangon's parent's space
};
