/*
 * Sets up a pick-one game with biscuits as the choices and defines what a right and a wrong pick
 * do.
 */
#include "app/scenes/pinyinCourse/step6/Biscuit.h"

Biscuit::Biscuit()
    : SinglePickGame({kTempletId, "pinyinCourse/step6/Biscuit/BiscuitLayer", "sound/voiceStep6/zi_yin4.ogg", "binggan", "binggan",
                      0.7f, 0.95f}) {
  SkeletonAnimMgr::loadDatas({{"pinyinCourse/step6/Biscuit/binggan/binggan_ske.json",
                               "pinyinCourse/step6/Biscuit/binggan/binggan_tex.json", "binggan"}});
  buildWinDisplay();
  buildOptions();
}

// Each step waits for the one before: the biscuit's animation, the win animation, then scoring.
void Biscuit::rightPick(Choice& choice) {
  isInRight = true;
  playEffect("sound/voiceStep6/Biscuit.ogg");
  play(choice.display, "start1", [this] { playWinThen(true, [this] { scoreAndFinish(); }); });
}

// Taps stay locked until the "wrong again" sound ends, whatever the length of the animation.
void Biscuit::wrongPick(Choice& choice) {
  isCanTounch = false;
  ListeningGame::wrongPick();
  playEffect("sound/voiceStep6/wrong_again.ogg", [this] { isCanTounch = true; });
  play(choice.display, "start2");
}
