/*
 * Maps pinyin items, their types and tones to sound files, pictures, animations and the tone lists
 * of the exercises. It is stateless apart from constant tables. ownTones, fed by the table of
 * incomplete tones, drives the exercise lists, while substituteSyllable swaps in another syllable
 * where an item lacks a tone. Sounds and pictures both go through that swap, so they stay in step.
 * The functions only build names and do not check that a file exists.
 */
#include "app/utils/PinyinNames.h"

#include <algorithm>
#include <map>

namespace PinyinNames {
namespace {

// Divisible by 1, 2, 3 and 4, so the balloons split evenly whatever number of tones an item has.
constexpr int kBalloonCount = 12;
const Tones kAllTones = {1, 2, 3, 4};

// Items whose sound set lacks tones: the tones they have.
const std::map<std::string, Tones, std::less<>>& incompleteTones() {
  // An item that is not listed counts as having all four tones, so a new item with gaps must be
  // entered here. Its substitute must then be added to zimuTeli, or the names built for the
  // missing tones lack a syllable.
  static const std::map<std::string, Tones, std::less<>> table = {
      {"er", {2, 3, 4}}, {"si", {1, 3, 4}}, {"zi", {1, 3, 4}},
      {"ci", {1, 2, 4}}, {"yue", {1, 4}},   {"ri", {4}},
  };
  return table;
}

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

std::string quizPrefix(int sheet) { return "py_" + std::to_string(sheet) + "/"; }

}  // namespace

std::string letterSheetShortName(LetterSheet sheet) {
  switch (sheet) {
    case LetterSheet::QiPy1: return "qi_py1";
    case LetterSheet::QiPy2: return "qi_py2";
    case LetterSheet::QiPy3: return "qi_py3";
    case LetterSheet::RenPy1: return "ren_py1";
  }
  // Reached only by a value outside the enum.
  return "qi_py1";
}

std::string letterSheetFile(LetterSheet sheet) {
  const std::string folder = sheet == LetterSheet::RenPy1 ? "pinyinCourse/step2/" : "pinyinCourse/step1/";
  return folder + letterSheetShortName(sheet);
}

std::string quizSheetFile(int sheet) { return "pinyinCourse/step6/py_" + std::to_string(sheet); }

bool isInitial(std::string_view type) { return type == kInitialType; }

bool isFinal(std::string_view type) { return type == "dym" || type == "fym" || type == "qbym" || type == "hbym"; }

Tones ownTones(std::string_view item, std::string_view type) {
  // Only initials have no tones; any other type, even an unknown one, gets a list that is never
  // empty. The divisions by its size further down rely on that.
  if (isInitial(type)) return {};
  const auto& table = incompleteTones();
  auto it = table.find(item);
  return it == table.end() ? kAllTones : it->second;
}

bool hasTone(std::string_view item, std::string_view type, int tone) {
  const Tones tones = ownTones(item, type);
  return std::find(tones.begin(), tones.end(), tone) != tones.end();
}

// Each substitute has the tones its item lacks: er has no 1, si and zi no 2, ci no 3, yue neither
// 2 nor 3. ri is not here because it needs a different syllable for each tone.
std::string zimuTeli(std::string_view item) {
  if (item == "er") return "ei";
  if (item == "si" || item == "zi") return "ci";
  if (item == "ci") return "si";
  if (item == "yue") return "yun";
  return {};
}

// Indexed by tone - 1, so the order matters: si stands in for tone 1, ci for 2, zi for 3, and ri
// keeps its own 4.
const std::vector<std::string>& tableRi() {
  static const std::vector<std::string> table = {"si", "ci", "zi", "ri"};
  return table;
}

std::string plainSound(std::string_view item, std::string_view type) {
  // er has no first tone and ri only the fourth, so they cannot take the default below. Both are
  // tested before the type, so they get a toned sound whatever type is passed.
  if (item == "er") return tonedSound(item, 2);
  if (item == "ri") return tonedSound(item, 4);
  if (isInitial(type)) return cat({"sound/tone/", item, ".ogg"});
  return tonedSound(item, 1);
}

std::string tonedSound(std::string_view syllable, int tone) {
  return cat({"sound/tone/", syllable, std::to_string(tone), ".ogg"});
}

std::string substituteSyllable(std::string_view item, int tone) {
  // The range test guards the table index; for a tone outside 1 to 4, ri stays as it is.
  if (item == "ri") return tone >= 1 && tone <= 4 ? tableRi()[static_cast<std::size_t>(tone - 1)] : std::string(item);
  const auto& table = incompleteTones();
  auto it = table.find(item);
  // Swaps only when the item is listed and lacks this tone: si with tone 2 becomes ci, yue with
  // tone 3 becomes yun, and si with tone 3 stays si.
  if (it != table.end() && std::find(it->second.begin(), it->second.end(), tone) == it->second.end()) {
    return zimuTeli(item);
  }
  return std::string(item);
}

std::string optionSound(std::string_view item, std::string_view type, int tone) {
  if (isInitial(type)) return plainSound(item, type);
  // The syllable changes but the tone does not: yue with tone 2 plays "sound/tone/yun2.ogg".
  return tonedSound(substituteSyllable(item, tone), tone);
}

std::string wordCardSound(std::string_view item, int n) {
  return cat({"pinyinCourse/step4/openCard/sound/", item, "_", std::to_string(n), ".ogg"});
}

std::string letterFrame(LetterSheet sheet, std::string_view type, std::string_view item) {
  return cat({letterSheetShortName(sheet), "/", type, "_", item, ".png"});
}

bool hasMnemonicPicture(std::string_view type) { return type == "dym" || isInitial(type); }

std::string mnemonicPicture(std::string_view item) { return cat({"pinyinCourse/step2/ren_xingxiang/", item, ".png"}); }

std::string quizFrame(int sheet, std::string_view type, std::string_view syllable, int tone) {
  return cat({quizPrefix(sheet), type, "_", syllable, std::to_string(tone), ".png"});
}

std::string quizFrameInitial(int sheet, std::string_view initial) {
  return cat({quizPrefix(sheet), kInitialType, "_", initial, ".png"});
}

std::string optionPicture(int sheet, std::string_view item, std::string_view type, int tone) {
  if (isInitial(type)) return quizFrameInitial(sheet, item);
  // Uses the same swap as optionSound, so picture and sound agree. On sheet 3, si of type "qbym"
  // with tone 2 shows "py_3/qbym_ci2.png".
  return quizFrame(sheet, type, substituteSyllable(item, tone), tone);
}

std::string cardIcon(std::string_view type, std::string_view item) { return cat({"PinyinKa/", type, "_", item, ".png"}); }

SkeletonFiles toneMarkAnimation(std::string_view item) {
  // The name serves as folder, file stem and third field alike: er gives
  // "er_diao/er_diao_ske.json" below the animation folder.
  const std::string name = cat({item, "_diao"});
  const std::string folder = "pinyinCourse/step4/voicetone/toneAnim/" + name + "/";
  return {folder + name + "_ske.json", folder + name + "_tex.json", name, "diao"};
}

SkeletonFiles commonToneAnimation() {
  const std::string folder = "pinyinCourse/step5/vtoneAnim/";
  return {folder + "diao/diao_ske.json", folder + "diao/diao_tex.json", "diao", "diao"};
}

Tones voiceTonePasses(std::string_view item, std::string_view type) {
  if (!isFinal(type)) return {};
  Tones passes = ownTones(item, type);
  // A separate copy is needed because a vector must not insert a range of its own elements. er
  // gives {2, 3, 4, 2, 3, 4}.
  const Tones once = passes;
  passes.insert(passes.end(), once.begin(), once.end());
  return passes;
}

Tones rideStations(std::string_view item, std::string_view type) {
  // Initials have no tones of their own, yet they get all four stations here.
  if (isInitial(type)) return kAllTones;
  return ownTones(item, type);
}

Tones fourQuestionTargets(std::string_view item, std::string_view type) {
  if (isInitial(type)) return {};
  // The result has four entries for anything but an initial, own tones repeated to fill up: yue
  // gives {1, 1, 4, 4}, ri {4, 4, 4, 4}.
  const Tones own = ownTones(item, type);
  if (own.size() == 4) return own;
  if (own.size() == 1) return {own[0], own[0], own[0], own[0]};
  if (own.size() == 2) return {own[0], own[0], own[1], own[1]};
  // Three own tones: the first twice ({2, 2, 3, 4} for er, {1, 1, 3, 4} for si).
  return {own[0], own[0], own[1], own[2]};
}

Tones oneQuestionTones(std::string_view item, std::string_view type) { return ownTones(item, type); }

Tones balloonTones(std::string_view item, std::string_view type) {
  if (isInitial(type)) return {};
  // ri shows all four tones, pictured through table_ri.
  const Tones tones = item == "ri" ? kAllTones : ownTones(item, type);
  // er has three tones, so 12 / 3 = 4 balloons each. The result is grouped by tone, not mixed:
  // four 2s, four 3s, four 4s.
  const int each = kBalloonCount / static_cast<int>(tones.size());
  Tones balloons;
  for (int tone : tones) balloons.insert(balloons.end(), static_cast<std::size_t>(each), tone);
  return balloons;
}

int balloonHitsNeeded(std::string_view item, std::string_view type) {
  // Has to match the balloons per tone in balloonTones. ri shows four tones there, so 3 are
  // needed; its single own tone would ask for all 12.
  if (isInitial(type) || item == "ri") return kBalloonCount / 4;
  return kBalloonCount / static_cast<int>(ownTones(item, type).size());
}

std::string writtenForm(std::string_view item) {
  // Only whole items are matched, so a "v" within a longer item stays.
  if (item == "v") return "ü";
  if (item == "ve") return "üe";
  if (item == "vn") return "ün";
  return std::string(item);
}

std::string schoolForm(std::string_view item) {
  std::string school;
  // Goes byte by byte, which works for UTF-8 because no byte of "ü" equals 'a' or 'g'; those bytes
  // are copied through unchanged. "ang" becomes "ɑnɡ".
  for (char c : writtenForm(item)) {
    if (c == 'a') school += "ɑ";
    else if (c == 'g') school += "ɡ";
    else school += c;
  }
  return school;
}

}  // namespace PinyinNames
