/*
 * Pins down how a pinyin item and its type word turn into sound files, picture frames, tone lists
 * for the games and displayed spellings. Some items lack certain tones, and the tests follow that
 * fact through the names and the lists: options borrow another syllable for a missing tone, while
 * question targets keep to the item's own tones. Items of type sm have no tones at all and drop
 * the tone digit from their names.
 */
#include "app/utils/PinyinNames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace PinyinNames;

// Works on a copy and is used for the lists whose order the tests leave open.
Tones sorted(Tones tones) {
  std::sort(tones.begin(), tones.end());
  return tones;
}

TEST(PinyinNamesTest, PlainSoundOfEveryKindOfItem) {
  // The plain sound is not tone 1 throughout: er takes 2 and ri takes 4. The sm items have no
  // digit.
  const struct {
    const char* item;
    const char* type;
    const char* sound;
  } cases[] = {
      {"a", "dym", "sound/tone/a1.ogg"},     {"er", "fym", "sound/tone/er2.ogg"}, {"er", "zt", "sound/tone/er2.ogg"},
      {"ri", "zt", "sound/tone/ri4.ogg"},    {"zh", "sm", "sound/tone/zh.ogg"},   {"b", "sm", "sound/tone/b.ogg"},
      {"ve", "fym", "sound/tone/ve1.ogg"},   {"ying", "zt", "sound/tone/ying1.ogg"},
  };
  for (const auto& c : cases) EXPECT_EQ(plainSound(c.item, c.type), c.sound) << c.item;
}

TEST(PinyinNamesTest, SubstitutesStandForTheMissingTones) {
  // Syllable of the option of tones 1 to 4.
  const struct {
    const char* item;
    const char* type;
    const char* syllables[4];
  } cases[] = {
      {"er", "fym", {"ei", "er", "er", "er"}}, {"si", "zt", {"si", "ci", "si", "si"}},
      {"zi", "zt", {"zi", "ci", "zi", "zi"}},  {"ci", "zt", {"ci", "ci", "si", "ci"}},
      {"yue", "zt", {"yue", "yun", "yun", "yue"}}, {"ri", "zt", {"si", "ci", "zi", "ri"}},
      {"a", "dym", {"a", "a", "a", "a"}},      {"ying", "zt", {"ying", "ying", "ying", "ying"}},
  };
  for (const auto& c : cases) {
    for (int tone = 1; tone <= 4; ++tone) {
      // The table starts at tone 1, hence the shift. For er with tone 1 it gives ei, so the sound
      // is sound/tone/ei1.ogg and the picture py_3/fym_ei1.png.
      const std::string syllable = c.syllables[tone - 1];
      EXPECT_EQ(substituteSyllable(c.item, tone), syllable) << c.item << tone;
      EXPECT_EQ(optionSound(c.item, c.type, tone), "sound/tone/" + syllable + std::to_string(tone) + ".ogg");
      EXPECT_EQ(optionPicture(3, c.item, c.type, tone),
                "py_3/" + std::string(c.type) + "_" + syllable + std::to_string(tone) + ".png")
          << "the lesson's own type word, also for a substitute";
    }
  }
  // Gives the substitute syllable of an item, or an empty text for an item without one.
  EXPECT_EQ(zimuTeli("er"), "ei");
  EXPECT_EQ(zimuTeli("yue"), "yun");
  EXPECT_EQ(zimuTeli("a"), "");
  // Indexed by tone - 1, the same row as ri in the table above.
  EXPECT_EQ(tableRi(), (std::vector<std::string>{"si", "ci", "zi", "ri"}));
}

TEST(PinyinNamesTest, InitialsHaveOneSoundAndSmPictures) {
  EXPECT_TRUE(ownTones("zh", "sm").empty());
  EXPECT_FALSE(hasTone("b", "sm", 1));
  // The tone passed in is ignored: tone 3 leaves no trace in the sound or the picture name.
  EXPECT_EQ(optionSound("ch", "sm", 3), "sound/tone/ch.ogg");
  EXPECT_EQ(optionPicture(4, "ch", "sm", 3), "py_4/sm_ch.png");
  EXPECT_EQ(quizFrameInitial(2, "zh"), "py_2/sm_zh.png");
  EXPECT_TRUE(voiceTonePasses("b", "sm").empty());
  // The ride still has four stations although the item owns no tones, whereas the question targets
  // are empty.
  EXPECT_EQ(rideStations("b", "sm"), (Tones{1, 2, 3, 4}));
  EXPECT_TRUE(fourQuestionTargets("b", "sm").empty());
  EXPECT_EQ(balloonHitsNeeded("b", "sm"), 3);
}

TEST(PinyinNamesTest, ToneListsPerItem) {
  // Four targets are filled from the item's own tones by repeating early ones: er gives 2, 2, 3, 4
  // and yue 1, 1, 4, 4. Twelve balloons are shared evenly, so three tones get 4 each and two get
  // 6, which is also the number of hits needed. The item ri is the exception: it owns tone 4
  // alone, yet its balloons carry all four tones, 3 each.
  const struct {
    const char* item;
    const char* type;
    // The voice passes run through the own tones twice, in order, and are empty for the zt rows.
    Tones passes, stations, four, one, balloons;
    int hits;
  } cases[] = {
      {"er", "fym", {2, 3, 4, 2, 3, 4}, {2, 3, 4}, {2, 2, 3, 4}, {2, 3, 4}, {2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4}, 4},
      {"si", "zt", {}, {1, 3, 4}, {1, 1, 3, 4}, {1, 3, 4}, {1, 1, 1, 1, 3, 3, 3, 3, 4, 4, 4, 4}, 4},
      {"zi", "zt", {}, {1, 3, 4}, {1, 1, 3, 4}, {1, 3, 4}, {1, 1, 1, 1, 3, 3, 3, 3, 4, 4, 4, 4}, 4},
      {"ci", "zt", {}, {1, 2, 4}, {1, 1, 2, 4}, {1, 2, 4}, {1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4}, 4},
      {"yue", "zt", {}, {1, 4}, {1, 1, 4, 4}, {1, 4}, {1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4}, 6},
      {"ri", "zt", {}, {4}, {4, 4, 4, 4}, {4}, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}, 3},
      {"a", "dym", {1, 2, 3, 4, 1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4},
       {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}, 3},
      {"ang", "hbym", {1, 2, 3, 4, 1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4},
       {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}, 3},
      {"yi", "zt", {}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(voiceTonePasses(c.item, c.type), c.passes) << c.item;
    EXPECT_EQ(rideStations(c.item, c.type), c.stations) << c.item;
    // Sorted because the order of the targets is not part of the contract; the stations and the
    // passes are compared in order.
    EXPECT_EQ(sorted(fourQuestionTargets(c.item, c.type)), c.four) << c.item;
    EXPECT_EQ(oneQuestionTones(c.item, c.type), c.one) << c.item;
    EXPECT_EQ(sorted(balloonTones(c.item, c.type)), c.balloons) << c.item;
    EXPECT_EQ(balloonHitsNeeded(c.item, c.type), c.hits) << c.item;
    for (int tone : c.four) EXPECT_TRUE(hasTone(c.item, c.type, tone)) << "a target is never a missing tone";
  }
}

TEST(PinyinNamesTest, FramesPicturesAndFiles) {
  // The sheet name forms the folder part of the frame, followed by type and item.
  EXPECT_EQ(letterFrame(LetterSheet::QiPy1, "dym", "a"), "qi_py1/dym_a.png");
  EXPECT_EQ(letterFrame(LetterSheet::QiPy2, "fym", "ve"), "qi_py2/fym_ve.png");
  EXPECT_EQ(letterFrame(LetterSheet::QiPy3, "sm", "zh"), "qi_py3/sm_zh.png");
  EXPECT_EQ(letterFrame(LetterSheet::RenPy1, "zt", "yuan"), "ren_py1/zt_yuan.png");
  EXPECT_EQ(letterSheetFile(LetterSheet::QiPy3), "pinyinCourse/step1/qi_py3");
  // The ren sheet lies under step2, unlike the qi sheet under step1, so the folder depends on the
  // sheet.
  EXPECT_EQ(letterSheetFile(LetterSheet::RenPy1), "pinyinCourse/step2/ren_py1");
  EXPECT_EQ(quizSheetFile(4), "pinyinCourse/step6/py_4");
  EXPECT_EQ(quizFrame(1, "fym", "ei", 1), "py_1/fym_ei1.png");
  EXPECT_EQ(cardIcon("qbym", "vn"), "PinyinKa/qbym_vn.png");
  EXPECT_EQ(mnemonicPicture("b"), "pinyinCourse/step2/ren_xingxiang/b.png");
  EXPECT_TRUE(hasMnemonicPicture("dym"));
  EXPECT_TRUE(hasMnemonicPicture("sm"));
  EXPECT_FALSE(hasMnemonicPicture("fym"));
  EXPECT_FALSE(hasMnemonicPicture("zt"));
  EXPECT_EQ(wordCardSound("ri", 2), "pinyinCourse/step4/openCard/sound/ri_2.ogg");
  // An item's own animation takes its folder, files and data name from the item plus _diao, while
  // the armature is plain diao. The common animation uses diao without an item.
  const SkeletonFiles own = toneMarkAnimation("ao");
  EXPECT_EQ(own.skeletonFile, "pinyinCourse/step4/voicetone/toneAnim/ao_diao/ao_diao_ske.json");
  EXPECT_EQ(own.atlasFile, "pinyinCourse/step4/voicetone/toneAnim/ao_diao/ao_diao_tex.json");
  EXPECT_EQ(own.dataName, "ao_diao");
  EXPECT_EQ(own.armature, "diao");
  const SkeletonFiles common = commonToneAnimation();
  EXPECT_EQ(common.skeletonFile, "pinyinCourse/step5/vtoneAnim/diao/diao_ske.json");
  EXPECT_EQ(common.dataName, "diao");
}

TEST(PinyinNamesTest, WrittenAndSchoolFormsShowUmlautsAndSchoolLetters) {
  EXPECT_EQ(writtenForm("v"), "ü");
  EXPECT_EQ(writtenForm("ve"), "üe");
  EXPECT_EQ(writtenForm("vn"), "ün");
  EXPECT_EQ(writtenForm("yuan"), "yuan");
  // The v is replaced in v, ve and vn, but an lv keeps its letter.
  EXPECT_EQ(writtenForm("lv"), "lv");
  // School letters: single-storey a and g, ü kept.
  EXPECT_EQ(schoolForm("ang"), "ɑnɡ");
  // The expected letters are separate Unicode characters that merely resemble the ordinary a and
  // g, so retyping them on a keyboard would break the comparison.
  EXPECT_EQ(schoolForm("gua"), "ɡuɑ");
  // The umlaut is applied here as well, so callers need not run writtenForm first.
  EXPECT_EQ(schoolForm("ve"), "üe");
  EXPECT_EQ(schoolForm("zh"), "zh");
}

}  // namespace
