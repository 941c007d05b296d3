#pragma once
// One question: the item shown written and four biscuits, each with a
// speaker; the biscuit that sounds like the writing is eaten.
#include <memory>

#include "app/scenes/pinyinCourse/step6/SinglePickGame.h"

class Biscuit : public SinglePickGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.Biscuit";
  static constexpr int kTempletId = 73;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<Biscuit>(); }

  Biscuit();

 private:
  void rightPick(Choice& choice) override;
  void wrongPick(Choice& choice) override;
};
