#pragma once
// The lesson fixture with the real listening games: enter a game of a
// lesson, read its questions from the log, tap its places, play it out.
#include <string>
#include <vector>

#include "CourseFixture.h"
#include "app/scenes/pinyinCourse/step6/ListeningGame.h"

struct LoggedQuestion {
  int number = 0;
  int count = 0;
  std::string target;
  std::vector<std::string> options;
};

class Step6Test : public CourseTest {
 protected:
  Step6Test();

  // Starts the lesson at its last step, at the first or second game, with
  // the generator seeded; with `templetId` that game is shown instead of the
  // order's (on the same lesson).
  void enterGame(int courseId, int position, unsigned seed = 1, int templetId = 0);
  ListeningGame* game() const { return dynamic_cast<ListeningGame*>(harness.scene()); }
  template <typename T>
  T* gameAs() const {
    return dynamic_cast<T*>(harness.scene());
  }

  std::vector<LoggedQuestion> questions() const;
  LoggedQuestion lastQuestion() const;
  // Places (1-based) of the right options of the last question.
  std::vector<int> rightPlaces() const;
  std::vector<int> wrongPlaces() const;
  std::vector<int> scores() const;
  int picks(const std::string& verdict) const;

  engine::Node* node(const std::string& name) const;
  void tapName(const std::string& name);
  // Plays until the predicate holds or `seconds` pass; false on time-out.
  bool playUntil(const std::function<bool()>& done, double seconds = 60.0);
  // The time of each start of an effect ending with `path`.
  std::vector<double> startsOf(const std::string& path) const;

  // Taps the option at a place (1-based) by the names the walk-throughs
  // use; fishing drags the hook onto that fish and lets go.
  void answerAt(int place);
  // Where a node's centre is on the screen.
  engine::Vec2 centreOf(engine::Node* n) const;
  // Waits until a pick counts (the touch gate open, the prompt over), up to 30 s.
  bool waitForTouch();
  // Waits for the next question to be set up and its picks to count.
  void openQuestion();
  // Answers the running question right at once, or first wrong `wrongs` times.
  void answerQuestion(int wrongs = 0);
  // Forgets the questions counted, after the log was cleared.
  void resetQuestions() { answered_ = 0; }

 private:
  std::size_t answered_ = 0;
  int forced_ = 0;  // the game shown in place of the order's
};
