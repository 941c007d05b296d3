#pragma once
// Every resource name formed from a pinyin item: its sounds, letter frames,
// pictures, card icon, tone-mark animations and written form, the syllables
// that stand in for the tones an item's sound set lacks, and the tone lists
// the tone and listening steps draw from. Stateless; no screen forms such a
// name any other way.
//
// An item is a lesson's content ("a", "zh", "ve": "v" stands for ü); a type
// word is CourseMgr::CourseTypeName of the lesson ("dym", "sm", "fym",
// "qbym", "hbym", "zt"); tones are 1 to 4. Initials ("sm") have no tones.
#include <string>
#include <string_view>
#include <vector>

namespace PinyinNames {

using Tones = std::vector<int>;

inline constexpr std::string_view kInitialType = "sm";

// --- sheets -----------------------------------------------------------------
// The letter sheets, by the short name that begins their frame names.
enum class LetterSheet { QiPy1, QiPy2, QiPy3, RenPy1 };
// "qi_py1", "qi_py2", "qi_py3", "ren_py1".
std::string letterSheetShortName(LetterSheet sheet);
// The sheet file to load: "pinyinCourse/step1/qi_py1" ... "pinyinCourse/step2/ren_py1".
std::string letterSheetFile(LetterSheet sheet);
// Quiz sheets 1 to 4: "pinyinCourse/step6/py_1" ...
std::string quizSheetFile(int sheet);
inline constexpr std::string_view kCardSheetFile = "mainscene/PinyinKa";

// --- item facts -------------------------------------------------------------
bool isInitial(std::string_view type);
// Finals: "dym", "fym", "qbym", "hbym".
bool isFinal(std::string_view type);
// The tones with a sound of their own: none for an initial; 2, 3, 4 for er;
// 1, 3, 4 for si and zi; 1, 2, 4 for ci; 1, 4 for yue; 4 for ri; else 1 to 4.
Tones ownTones(std::string_view item, std::string_view type);
bool hasTone(std::string_view item, std::string_view type, int tone);
// zimu_teli: "ei" for er, "ci" for si and zi, "si" for ci, "yun" for yue,
// else empty.
std::string zimuTeli(std::string_view item);
// table_ri: the syllable per tone 1 to 4 in a ri lesson.
const std::vector<std::string>& tableRi();

// --- sounds -----------------------------------------------------------------
// The item said once: er with tone 2, ri with tone 4, an initial's one
// sound, else tone 1.
std::string plainSound(std::string_view item, std::string_view type);
// "sound/tone/" + syllable + tone + ".ogg".
std::string tonedSound(std::string_view syllable, int tone);
// The syllable that sounds and pictures an option of `tone`: table_ri for
// ri, zimu_teli for a missing tone, else the item itself.
std::string substituteSyllable(std::string_view item, int tone);
// The sound of a listening game's option: the item's plain sound for an
// initial (own or offered), else the toned sound of the substitute.
std::string optionSound(std::string_view item, std::string_view type, int tone);
// Word-card sound n (from 1): "pinyinCourse/step4/openCard/sound/" + item + "_" + n + ".ogg".
std::string wordCardSound(std::string_view item, int n);

// --- pictures ---------------------------------------------------------------
// Letter frame: short name + "/" + type + "_" + item + ".png".
std::string letterFrame(LetterSheet sheet, std::string_view type, std::string_view item);
// The step-2 picture file "pinyinCourse/step2/ren_xingxiang/" + item + ".png";
// only "dym" and "sm" lessons have one.
bool hasMnemonicPicture(std::string_view type);
std::string mnemonicPicture(std::string_view item);
// Quiz frame of sheet 1 to 4 for a final or whole syllable:
// "py_K/" + type + "_" + syllable + tone + ".png" (the lesson's type word, also
// for a substitute syllable).
std::string quizFrame(int sheet, std::string_view type, std::string_view syllable, int tone);
// Quiz frame of an initial (the lesson's own or one offered): "py_K/sm_" + initial + ".png".
std::string quizFrameInitial(int sheet, std::string_view initial);
// The picture of a listening game's option of `tone` (through the substitute);
// for an initial lesson `item` is the initial shown and the tone is ignored.
std::string optionPicture(int sheet, std::string_view item, std::string_view type, int tone);
// "PinyinKa/" + type + "_" + item + ".png" of the sheet kCardSheetFile.
std::string cardIcon(std::string_view type, std::string_view item);

// --- tone-mark animations ----------------------------------------------------
struct SkeletonFiles {
  std::string skeletonFile;
  std::string atlasFile;
  std::string dataName;
  std::string armature;
};
// A final's own: data name item + "_diao" in
// "pinyinCourse/step4/voicetone/toneAnim/" + name + "/", armature "diao".
SkeletonFiles toneMarkAnimation(std::string_view item);
// The shared one of step 5 for initials and whole syllables
// ("pinyinCourse/step5/vtoneAnim/diao/", data "diao", armature "diao"),
// with the slot that takes the picture.
SkeletonFiles commonToneAnimation();
inline constexpr std::string_view kCommonToneSlot = "py";

// --- tone lists ---------------------------------------------------------------
// Step 4 tone-mark passes (finals only; empty for any other type):
// the own tones, then once more.
Tones voiceTonePasses(std::string_view item, std::string_view type);
// Step 5 stations in order: the own tones; 1 to 4 for an initial (each with
// word-card sound 2i - 1).
Tones rideStations(std::string_view item, std::string_view type);
// The four targets of a four-question game, unshuffled (the game shuffles):
// {1,2,3,4}, {2,2,3,4} er, {1,1,3,4} si/zi, {1,1,2,4} ci, {1,1,4,4} yue,
// {4,4,4,4} ri. Empty for an initial (every question asks the own initial).
Tones fourQuestionTargets(std::string_view item, std::string_view type);
// The tones a one-question game draws the shown target from: the own tones
// (empty for an initial: it shows the own initial).
Tones oneQuestionTones(std::string_view item, std::string_view type);
// The 12 balloon tones, unshuffled: three of each tone, four of each own tone
// of er, si, zi and ci, six of each of yue's, three of each for ri (pictured
// through table_ri). Empty for an initial (three balloons per offered initial).
Tones balloonTones(std::string_view item, std::string_view type);
// Balloons that carry the target (the hits a question needs): 3, 4 for er,
// si, zi and ci, 6 for yue.
int balloonHitsNeeded(std::string_view item, std::string_view type);

// --- written form -------------------------------------------------------------
// "ü" for "v", "üe" for "ve", "ün" for "vn", else the item.
std::string writtenForm(std::string_view item);
// The written form in the letters children learn: the single-storey "ɑ" and
// "ɡ" in place of "a" and "g".
std::string schoolForm(std::string_view item);

}  // namespace PinyinNames
