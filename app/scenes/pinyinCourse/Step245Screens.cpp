/*
 * Enters lesson templates in the scene registry, two directly by path and the rest through the
 * registration functions of their own steps.
 */
#include "app/scenes/pinyinCourse/Step245Screens.h"

#include "app/scenes/pinyinCourse/step2/Step2Templets.h"
#include "app/scenes/pinyinCourse/step4/VoiceTone.h"
#include "app/scenes/pinyinCourse/step4/openCard.h"
#include "app/scenes/pinyinCourse/step5/Step5Templets.h"

void registerStep245Templates() {
  registerStep2Templets();
  registerScene("pinyinCourse.step4.VoiceTone", VoiceTone::create);
  registerScene("pinyinCourse.step4.openCard", openCard::create);
  registerStep5Templets();
}
