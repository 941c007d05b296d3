/*
 * Draws the targets and options of a listening game, judges a pick and keeps the score. A tone
 * lesson compares tone numbers; an initial lesson uses an option's number only as a place in the
 * list of initials and compares the initials themselves. A game builds its options with
 * makeOptions, holds a target beside them and passes both to isRight. The free functions hold
 * nothing between calls; AnswerSheet alone remembers wrong picks and whether it is closed.
 */
#include "app/scenes/pinyinCourse/step6/ListeningRules.h"

#include <algorithm>

#include "app/utils/GameUtils.h"
#include "app/utils/PinyinNames.h"
#include "engine/base/Random.h"

namespace ListeningRules {

std::vector<int> questionTones(const Lesson& lesson) {
  if (lesson.isInitial()) return {0, 0, 0, 0};
  std::vector<int> tones = PinyinNames::fourQuestionTargets(lesson.content, lesson.courseName);
  return GameUtils::randomTable(tones);
}

std::vector<int> optionTones() {
  std::vector<int> tones{1, 2, 3, 4};
  return GameUtils::randomTable(tones);
}

std::vector<std::string> shuffledInitials(std::vector<std::string> smTitle) {
  return GameUtils::randomTable(smTitle);
}

// Tones 3, 1, 4, 2 take initials[2], [0], [3] and [1]. A number outside the list leaves the
// option's initial empty instead of reading past the end.
std::vector<Option> makeOptions(const Lesson& lesson, const std::vector<int>& tones,
                                const std::vector<std::string>& initials) {
  std::vector<Option> options;
  for (int tone : tones) {
    Option option{tone, {}};
    if (lesson.isInitial() && tone >= 1 && tone <= static_cast<int>(initials.size())) {
      option.initial = initials[tone - 1];
    }
    options.push_back(option);
  }
  return options;
}

int drawTargetTone(const Lesson& lesson) {
  // This 0 only fills the place of a tone: isRight compares initials in such a lesson and does not
  // look at it.
  if (lesson.isInitial()) return 0;
  const std::vector<int> own = PinyinNames::oneQuestionTones(lesson.content, lesson.courseName);
  return own[engine::random::uniform(0, static_cast<long long>(own.size()) - 1)];
}

std::vector<int> balloonTones(const Lesson& lesson) {
  // In an initial lesson a balloon's number picks one of the four initials
  // on offer, three balloons each.
  std::vector<int> tones = lesson.isInitial() ? std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}
                                              : PinyinNames::balloonTones(lesson.content, lesson.courseName);
  return GameUtils::randomTable(tones);
}

// The target must be a number the board uses. In an initial lesson that is 1 to 4, three hits
// each; the 0 from drawTargetTone would count none.
int balloonHits(const std::vector<int>& board, int targetTone) {
  return static_cast<int>(std::count(board.begin(), board.end(), targetTone));
}

bool isRight(const Lesson& lesson, const Option& option, int targetTone) {
  if (lesson.isInitial()) return option.initial == lesson.content;
  return option.tone == targetTone;
}

namespace {
// What an option shows or sounds: the initial on offer, or the lesson's item.
const std::string& shownItem(const Lesson& lesson, const Option& option) {
  return lesson.isInitial() ? option.initial : lesson.content;
}
}  // namespace

std::string optionFrame(const Lesson& lesson, int sheet, const Option& option) {
  return PinyinNames::optionPicture(sheet, shownItem(lesson, option), lesson.courseName, option.tone);
}

std::string optionSound(const Lesson& lesson, const Option& option) {
  return PinyinNames::optionSound(shownItem(lesson, option), lesson.courseName, option.tone);
}

std::string targetSound(const Lesson& lesson, int tone) {
  if (lesson.isInitial()) return PinyinNames::plainSound(lesson.content, lesson.courseName);
  return PinyinNames::tonedSound(lesson.content, tone);
}

std::string shownFrame(const Lesson& lesson, int sheet, int tone) {
  if (lesson.isInitial()) return PinyinNames::quizFrameInitial(sheet, lesson.content);
  return PinyinNames::quizFrame(sheet, lesson.courseName, lesson.content, tone);
}

std::string quizSheet(int sheet) { return PinyinNames::quizSheetFile(sheet); }

int AnswerSheet::scoreQuestion() {
  if (closed_) return -1;
  const int score = wrongTime_ == 0 ? 1 : 0;
  // Cleared before append_ runs, so a callback that reads the count already sees 0. Two wrong
  // picks score 0, and a next question without any scores 1.
  wrongTime_ = 0;
  if (append_) append_(score);
  return score;
}

}  // namespace ListeningRules
