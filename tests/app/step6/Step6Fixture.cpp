/*
 * Plays the listening games through the scene tree and reads what happened from the captured log,
 * the audio records and CourseMgr. enterGame starts a seeded course; openQuestion then waits for
 * the next logged question and for the game to accept input, and answerQuestion builds on it to
 * make the wrong and right picks. Right and wrong places are worked out from the last question
 * line and the current lesson item, so these helpers depend on the log's format. Two fields are
 * shared: answered_ holds how many questions were opened, and forced_ which template replaced the
 * course's own.
 */
#include "Step6Fixture.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step6/BalloonShooting.h"
#include "app/scenes/pinyinCourse/step6/CrossBridge.h"
#include "app/scenes/pinyinCourse/step6/Fishing.h"
#include "app/scenes/pinyinCourse/step6/Fruit.h"
#include "app/scenes/pinyinCourse/step6/YanHua.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/pinyinCourse/step6/Step6Screens.h"
#include "app/utils/PinyinNames.h"
#include "engine/base/Random.h"
#include "engine/testing/Harness.h"

Step6Test::Step6Test() { registerStep6Templates(); }

void Step6Test::enterGame(int courseId, int position, unsigned seed, int templetId) {
  const StudyOrder* order = CourseMgr::getStudyOrder(CourseMgr::getCourseConfig(courseId)->studyOrdeId);
  // Seeded before the course starts, so whatever the game draws while opening is repeatable.
  engine::random::seed(seed);
  CourseMgr::start(courseId, static_cast<int>(order->order.size()), position);
  forced_ = templetId;
  // A nonzero id replaces the scene the course has just opened, while the course itself keeps its
  // own template; waitForTouch therefore needs forced_ to recognise the game.
  if (templetId) UiMgr::showScene(CourseMgr::getCourseTempletInfo(templetId)->path);
  harness.frames(1);
}

std::vector<LoggedQuestion> Step6Test::questions() const {
  std::vector<LoggedQuestion> out;
  for (const std::string& line : lessonLines()) {
    const auto at = line.find(": question ");
    if (at == std::string::npos) continue;
    // Skips the 11 characters of the marker. The rest reads as number, slash, count, a label, the
    // target, another label and then the options up to the line's end, split at spaces.
    std::istringstream in(line.substr(at + 11));
    LoggedQuestion q;
    char slash = 0;
    std::string word;
    in >> q.number >> slash >> q.count >> word >> q.target >> word;
    for (std::string o; in >> o;) q.options.push_back(o);
    out.push_back(q);
  }
  return out;
}

LoggedQuestion Step6Test::lastQuestion() const {
  const auto all = questions();
  return all.empty() ? LoggedQuestion{} : all.back();
}

// Rebuilds the path the right option must have and returns every place that carries it, counted
// from 1. Balloon boards give several places. It needs a logged question, since it reads the
// target's characters.
std::vector<int> Step6Test::rightPlaces() const {
  const LoggedQuestion q = lastQuestion();
  const std::string item = CourseMgr::getContent();
  const std::string type = CourseMgr::CourseTypeName(CourseMgr::getCurCourseId());
  // The right option carries the item itself in the asked tone (or the own initial).
  std::string right;
  if (q.count == 4) {
    // The fifth character from the end stands just before the extension: 3 in sound/tone/a3.ogg
    // means tone 3, while the h in sound/tone/zh.ogg is no digit and means an initial.
    const char last = q.target[q.target.size() - 5];
    const int tone = std::isdigit(static_cast<unsigned char>(last)) ? last - '0' : 0;
    // The picture sheet is the digit at index 3 of an option, so py_2/ gives sheet 2.
    const int sheet = q.options.empty() ? 0 : q.options[0][3] - '0';
    right = tone ? PinyinNames::quizFrame(sheet, type, item, tone) : PinyinNames::quizFrameInitial(sheet, item);
  } else {
    // A one-question game shows a picture and offers sounds, so here the right option is a sound
    // path.
    const char last = q.target[q.target.size() - 5];
    right = std::isdigit(static_cast<unsigned char>(last)) ? PinyinNames::tonedSound(item, last - '0')
                                                           : PinyinNames::plainSound(item, type);
  }
  std::vector<int> places;
  for (std::size_t i = 0; i < q.options.size(); ++i) {
    if (q.options[i] == right) places.push_back(static_cast<int>(i) + 1);
  }
  return places;
}

std::vector<int> Step6Test::wrongPlaces() const {
  const auto right = rightPlaces();
  std::vector<int> wrong;
  for (int p = 1; p <= static_cast<int>(lastQuestion().options.size()); ++p) {
    if (std::find(right.begin(), right.end(), p) == right.end()) wrong.push_back(p);
  }
  return wrong;
}

std::vector<int> Step6Test::scores() const {
  const auto list = CourseMgr::getAnswerScore();
  return list ? *list : std::vector<int>{};
}

// Counts the picks with one verdict by subtracting the lines of the other: 5 picks with 2 wrong
// give 3 for "right". An empty verdict counts them all.
int Step6Test::picks(const std::string& verdict) const { return linesContaining(": pick ") - (verdict.empty() ? 0 : linesContaining(verdict == "right" ? " wrong" : " right")); }

engine::Node* Step6Test::node(const std::string& name) const {
  return engine::testing::findByName(harness.scene(), name);
}

void Step6Test::tapName(const std::string& name) {
  engine::Node* n = node(name);
  ASSERT_NE(n, nullptr) << name;
  tapNode(n);
}

// The condition is tested before each frame and once more at the limit, so one that already holds
// costs no time. The seconds are virtual frame time.
bool Step6Test::playUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += engine::testing::Harness::kFrame) {
    if (done()) return true;
    harness.frames(1);
  }
  return done();
}

std::vector<double> Step6Test::startsOf(const std::string& path) const {
  std::vector<double> times;
  for (const auto& record : audio.played()) {
    // Matching the end of the path lets callers pass either a bare file name or a longer path.
    if (!record.music && record.path.ends_with(path)) times.push_back(record.time);
  }
  return times;
}

engine::Vec2 Step6Test::centreOf(engine::Node* n) const {
  const engine::Size size = n->getContentSize();
  return n->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

void Step6Test::answerAt(int place) {
  const std::string p = std::to_string(place);
  if (gameAs<BalloonShooting>()) return tapName("Button_ball" + p);
  if (gameAs<YanHua>()) return tapName("Button_rocket" + p);
  if (gameAs<CrossBridge>() || gameAs<Fruit>()) return tapName("Button_" + p);
  if (!gameAs<Fishing>()) return tapName("Button_option" + p);
  engine::Node* hook = node("Sprite_xing");
  engine::Node* fish = node("Button_fish" + p);
  ASSERT_TRUE(hook && fish);
  // The hook's position is relative to its parent, so the parent has to convert it to world space.
  const engine::Vec2 from = hook->getParent()->convertToWorldSpace(hook->getPosition());
  harness.press(from);
  harness.frames(1);
  // The fish's centre is read again at each of the six steps and at the release, so the drag ends
  // on the fish even if it moves meanwhile.
  for (int step = 1; step <= 6; ++step) {
    const engine::Vec2 to = centreOf(fish);
    harness.move(from + (to - from) * (step / 6.f));
    harness.frames(1);
  }
  harness.release(centreOf(fish));
  harness.frames(1);
}

bool Step6Test::waitForTouch() {
  return playUntil([this] {
    // The game on stage is the one the runner opened last.
    ListeningGame* g = game();
    // During a scene change the previous game may still be on stage; comparing template ids keeps
    // its state from being taken for the new game's.
    if (!g || g->templetId() != (forced_ ? forced_ : CourseMgr::getCurTempletId())) return false;
    // YanHua takes picks before its target sounds, so the end of its prompt is the sign here,
    // together with a question having been logged.
    if (gameAs<YanHua>()) return !AudioMgr::isPlaying("sound/voiceStep6/yin_zi.ogg") && lastQuestion().number > 0;
    return g->isCanTounch;
  }, 30.0);
}

void Step6Test::openQuestion() {
  // The next question is set up (after the pause that follows a score).
  ASSERT_TRUE(playUntil([this] { return questions().size() > answered_; }, 30.0)) << "no question " << answered_ + 1;
  ++answered_;
  ASSERT_TRUE(waitForTouch());
}

void Step6Test::answerQuestion(int wrongs) {
  openQuestion();
  // A failed ASSERT leaves only the function it is in, so the failure has to be checked here to
  // stop this one too.
  if (HasFatalFailure()) return;
  const std::size_t before = scores().size();
  const int number = lastQuestion().number;
  const auto wrong = wrongPlaces();
  for (int w = 0; w < wrongs; ++w) {
    // Cycles through the wrong places when more picks are asked for than there are: with three of
    // them, the fourth pick uses the first again.
    answerAt(wrong[static_cast<std::size_t>(w) % wrong.size()]);
    // The wrong pick plays out before the next tap counts.
    ASSERT_TRUE(playUntil([this] { return game() && game()->wrongTime() > 0; }, 10.0));
    // Long enough for every game's wrong feedback to play out.
    harness.advance(4.0);
    ASSERT_TRUE(waitForTouch());
  }
  for (int place : rightPlaces()) {
    if (gameAs<Fishing>()) {
      // Each drag needs the game to accept input again, so this wait is repeated for every place.
      ASSERT_TRUE(playUntil([this] { return game()->isCanTounch; }, 10.0));
    }
    answerAt(place);
    harness.frames(2);
  }
  // A new question number also ends the wait, so it does not depend on the score list alone.
  ASSERT_TRUE(playUntil([&] { return scores().size() > before || lastQuestion().number != number; }, 40.0));
}
