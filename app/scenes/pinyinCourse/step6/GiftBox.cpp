/*
 * Plays the gift box answers on top of SinglePickGame. A right pick chains the opening box, the
 * end display with a cheer and a four-second pause before scoreAndFinish.
 */
#include "app/scenes/pinyinCourse/step6/GiftBox.h"

namespace {
constexpr float kEndPause = 4.f;
}

GiftBox::GiftBox()
    : SinglePickGame({kTempletId, "pinyinCourse/step6/giftbox/GiftBoxLayer", "sound/voiceStep6/zi_yin.ogg", "gift", "gift", 1.f,
                      1.5f}) {
  // Loaded before buildDisplay and buildOptions, which use the gift data.
  SkeletonAnimMgr::loadDatas({{"pinyinCourse/step6/giftbox/gift/gift_ske.json",
                               "pinyinCourse/step6/giftbox/gift/gift_tex.json", "gift"}});
  end_ = buildDisplay("gift_1", "gift", field("Node_end"));
  if (end_) end_->setVisible(false);
  buildOptions();
}

void GiftBox::rightPick(Choice& choice) {
  isInRight = true;
  playEffect("sound/voiceStep6/gitBox_right.ogg");
  play(choice.display, "start1", [this] {
    if (end_) end_->setVisible(true);
    playEffect(kCheer);
    play(end_, "start0");
    after(kEndPause, [this] { scoreAndFinish(); });
  });
}

void GiftBox::wrongPick(Choice& choice) {
  // Taps stay closed until the box's wrong animation has ended.
  isCanTounch = false;
  playEffect("sound/voiceStep6/fish_wrong.ogg");
  play(choice.display, "start1b", [this] { isCanTounch = true; });
  ListeningGame::wrongPick();
}
