#pragma once
// What the eight listening games of step 6 share: the lesson item, how a
// question's options and targets are drawn, the pictures and sounds of an
// option (through the naming rules), which option is right, and one score
// per question.
#include <functional>
#include <string>
#include <vector>

namespace ListeningRules {

// The running lesson as the games read it from CourseMgr.
struct Lesson {
  int courseId = 0;
  std::string content;     // the item: "er", "zh", "ying" ...
  std::string courseName;  // its type word; "sm" marks an initial lesson
  bool isInitial() const { return courseName == "sm"; }
};

// An option: its tone 1 to 4, and in an initial lesson the initial it shows.
struct Option {
  int tone = 0;
  std::string initial;
};

// Four-question games: the tones the four questions ask, shuffled (in an
// initial lesson every question asks the own initial; the list then only
// counts the questions).
std::vector<int> questionTones(const Lesson& lesson);
// A new shuffle of 1, 2, 3, 4.
std::vector<int> optionTones();
// The four initials on offer: getSmTitle's list shuffled.
std::vector<std::string> shuffledInitials(std::vector<std::string> smTitle);
// Option i carries tones[i] and, in an initial lesson, initials[tones[i] - 1].
std::vector<Option> makeOptions(const Lesson& lesson, const std::vector<int>& tones,
                                const std::vector<std::string>& initials);
// One-question games: the target tone, drawn with equal chance from the
// item's own tones (0 in an initial lesson, whose target is the initial).
int drawTargetTone(const Lesson& lesson);
// The balloon game's twelve tones, shuffled anew for every board.
std::vector<int> balloonTones(const Lesson& lesson);
// Hits a balloon question needs: the balloons of the board that carry its
// target.
int balloonHits(const std::vector<int>& board, int targetTone);

// The right option: the own initial, or the target tone.
bool isRight(const Lesson& lesson, const Option& option, int targetTone);

// Quiz picture of an option on sheet k (substitutes for missing tones).
std::string optionFrame(const Lesson& lesson, int sheet, const Option& option);
// The option's sound: the substitute's toned sound, or the initial's sound.
std::string optionSound(const Lesson& lesson, const Option& option);
// The target's sound: the item in that tone, or the own initial's sound.
std::string targetSound(const Lesson& lesson, int tone);
// The shown picture of a one-question game: the item in the target tone on
// sheet k, or the own initial's picture.
std::string shownFrame(const Lesson& lesson, int sheet, int tone);
// Name of the quiz sheet k ("pinyinCourse/step6/py_" + k).
std::string quizSheet(int sheet);

// The wrong picks and the one score of each question. A score goes out
// through `append` once per question (1 when no wrong pick was made), and the
// wrong count starts again at 0; once closed (the game completed or left)
// nothing is appended any more.
class AnswerSheet {
 public:
  using Append = std::function<void(int score)>;
  explicit AnswerSheet(Append append) : append_(std::move(append)) {}

  void wrongPick() { ++wrongTime_; }
  int wrongTime() const { return wrongTime_; }
  void resetWrongTime() { wrongTime_ = 0; }
  // The score appended, or -1 when the sheet was closed.
  int scoreQuestion();
  void close() { closed_ = true; }
  bool isClosed() const { return closed_; }

 private:
  Append append_;
  int wrongTime_ = 0;
  bool closed_ = false;
};

}  // namespace ListeningRules
