/*
 * Supplies the three scenery records that turn the shared ShowAndSay into separate templates, and
 * registers a factory for each. The records differ in more than pictures: positions, the kind of
 * letter move and the start of the voices are set here too. Fields left out keep the defaults of
 * ShowAndSayScenery.
 */
#include "app/scenes/pinyinCourse/step2/Step2Templets.h"

namespace {

std::vector<std::string> basketSlots() { return {"pinyin_1", "pinyin_2", "pinyin_3", "pinyin_4", "pinyin_5"}; }

}  // namespace

const ShowAndSayScenery& SoundRecord::scenery() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid; each scene still takes its own copy.
  static const ShowAndSayScenery record = [] {
    ShowAndSayScenery s;
    s.templetId = 20;
    s.layout = "pinyinCourse/step2/soundrecord/base/SoundRecordLayer";
    s.animFolder = "pinyinCourse/step2/soundrecord/a/";
    s.containerData = "a_lanzi";
    s.containerSlots = basketSlots();
    s.letterData = "a_ren";
    s.letterArmature = "a_ren";
    s.letter = {"Image_board", {520.f, 400.f}};
    s.mnemonicData = "a_ren";
    // A second armature from the same a_ren data, so one skeleton pair serves letter and mnemonic.
    s.mnemonicArmature = "a_ren1";
    s.mnemonic = {"Image_board", {800.f, 400.f}};
    // Going from 520 to 320 takes the letter 200 to the left, away from the mnemonic at 800.
    s.letterMoveTo = {320.f, 400.f};
    s.microphone = {"Image_board", {920.f, 80.f}};
    return s;
  }();
  return record;
}

const ShowAndSayScenery& pearBasket::scenery() {
  static const ShowAndSayScenery record = [] {
    ShowAndSayScenery s;
    s.templetId = 22;
    s.layout = "pinyinCourse/step2/pearBasket/base/pearBasketLayer";
    s.animFolder = "pinyinCourse/step2/pearBasket/a/";
    s.containerData = "zhai_lanzi";
    s.containerSlots = basketSlots();
    s.letterData = "a_ren";
    s.letterArmature = "a_ren";
    s.letter = {"Image_board", {520.f, 550.f}};
    s.mnemonicData = "a_ren";
    s.mnemonicArmature = "a_ren1";
    s.mnemonic = {"Image_board", {750.f, 550.f}};
    s.letterMoveTo = {270.f, 550.f};
    s.microphone = {"Image_board", {750.f, 150.f}};
    return s;
  }();
  return record;
}

const ShowAndSayScenery& washaShip::scenery() {
  static const ShowAndSayScenery record = [] {
    ShowAndSayScenery s;
    s.templetId = 21;
    s.layout = "pinyinCourse/step2/washaShip/washaShipLayer";
    s.animFolder = "pinyinCourse/step2/washaShip/animFile/";
    s.containerData = "o_beike";
    s.containerSlots = {"py1"};
    s.letterData = "o_ren";
    s.letterArmature = "o_ren";
    s.letter = {"Node_ship1", {}};
    s.mnemonicData = "r_o";
    s.mnemonicArmature = "r_o";
    s.mnemonic = {"Node_ship2", {}};
    s.mnemonicPlaysAtBuild = true;
    // Makes the move relative: letterMoveTo is ignored and the letter keeps its y.
    s.letterMovesBy = true;
    s.letterMoveBy = -300.f;
    s.letterLastLoops = true;
    s.mnemonicArrives = true;
    s.microphone = {"Panel_a", {920.f, 80.f}};
    // Voice 1 starts 0.5 s after the transition here, against 1 s in the other two templates.
    s.voicesWithAnimations = true;
    return s;
  }();
  return record;
}

void registerStep2Templets() {
  registerScene("pinyinCourse.step2.SoundRecord", [](const Args&) { return engine::make<SoundRecord>(); });
  registerScene("pinyinCourse.step2.washaShip", [](const Args&) { return engine::make<washaShip>(); });
  registerScene("pinyinCourse.step2.pearBasket", [](const Args&) { return engine::make<pearBasket>(); });
}
