#pragma once
// One question: the item shown written and four gift boxes, each with a
// speaker; the box that sounds like the writing opens.
#include <memory>

#include "app/scenes/pinyinCourse/step6/SinglePickGame.h"

class GiftBox : public SinglePickGame {
 public:
  static constexpr const char* kName = "pinyinCourse.step6.GiftBox";
  static constexpr int kTempletId = 70;
  static std::shared_ptr<BaseScene> create(const Args&) { return std::make_shared<GiftBox>(); }

  GiftBox();

 private:
  void rightPick(Choice& choice) override;
  void wrongPick(Choice& choice) override;

  Display end_;
};
