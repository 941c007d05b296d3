// The shared rules as each game plays them, on the virtual clock with a
// seeded generator: when picks count, what a wrong pick leaves behind,
// scoring, the question counter, skipping and leaving a game.
#include "Step6Fixture.h"

#include <set>

#include "app/mgr/CourseMgr.h"
#include "app/scenes/pinyinCourse/step6/BalloonShooting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/base/Clock.h"
#include "src/config.h"

namespace {

// Template 72 is absent here, so loops over this list tap their options directly; answerAt plays
// the fishing game with a drag instead.
constexpr int kFirstGames[] = {60, 61, 62, 63};
constexpr int kSecondGames[] = {70, 71, 73};

// Maps a template and a place counted from 1 to the node a tap must hit, so 60 with place 3 gives
// Button_ball3. It goes by the id alone, so a test can tap before the game accepts picks.
std::string tapZone(int templetId, int place) {
  const std::string p = std::to_string(place);
  switch (templetId) {
    case 60: return "Button_ball" + p;
    case 61: return "Button_rocket" + p;
    case 62:
    case 63: return "Button_" + p;
    case 72: return "Button_fish" + p;
    default: return "Button_option" + p;
  }
}

class GameRules : public Step6Test {};

// Taps too early on purpose and counts the logged picks. For the games whose target sounds at 4 s,
// the tap comes at 3.5 s and the check at 3.8 s, just inside the closed window.
TEST_F(GameRules, PicksCountOnlyAfterTheFirstFourSecondsOrThePrompt) {
  for (int id : kFirstGames) {
    enterGame(100, 1, 5, id);
    const int right = rightPlaces().front();
    // YanHua refuses taps only while its prompt speaks (under 3.5 s).
    harness.advance(id == 61 ? 1.0 : 3.5);
    tapName(tapZone(id, right));
    harness.advance(0.3);
    EXPECT_EQ(linesContaining(": pick "), 0) << "template " << id << " took a pick too early";
    if (id == 61) {
      // The steps add up to 1.0 + 0.3 + 2.6 = 3.9 s, between the prompt's end at 3.5 s and the
      // target at 4 s.
      harness.advance(2.6);  // the prompt has ended, the target has not sounded yet
      tapName(tapZone(id, right));
      harness.advance(0.1);
      EXPECT_EQ(linesContaining(": pick "), 1) << "YanHua judges a tap after its prompt";
    }
    // Counts are taken over the whole captured log, so it is emptied before the next template. No
    // question count needs resetting, because this test never calls openQuestion.
    capture.clear();
  }
  for (int id : kSecondGames) {
    enterGame(100, 2, 5, id);
    harness.advance(1.0);
    tapName(tapZone(id, rightPlaces().front()));
    harness.advance(0.3);
    EXPECT_EQ(linesContaining(": pick "), 0) << "template " << id << " took a pick during its prompt";
    capture.clear();
  }
}

// Two different wrong options are tapped 0.1 s apart. Balloons must log both picks, while the
// other first games must still be busy with the first one and log nothing for the second.
TEST_F(GameRules, APickInPlayRefusesFurtherTapsExceptAmongBalloons) {
  for (int id : kFirstGames) {
    enterGame(100, 1, 8, id);
    openQuestion();
    const auto wrong = wrongPlaces();
    tapName(tapZone(id, wrong[0]));
    harness.advance(0.1);
    tapName(tapZone(id, wrong[1]));
    harness.advance(0.1);
    EXPECT_EQ(linesContaining(": pick "), id == 60 ? 2 : 1) << "template " << id;
    capture.clear();
    // openQuestion waits until more questions are logged than it has counted, so clearing the log
    // and resetting that count belong together.
    resetQuestions();
  }
}

struct WrongFeedback {
  int templetId;
  const char* sound;
  bool optionStays;     // the wrong option is still on screen
  // Compared only for templates below 70; in the rows from 70 up the value has no effect.
  bool targetReplayed;  // the target sounds again at once
};

// Each row makes one wrong pick, waits for it to be counted and for its sound to start, then looks
// at the option and at the target's plays since the tap.
TEST_F(GameRules, AWrongPickPlaysItsFeedbackAndLeavesItsOption) {
  const WrongFeedback table[] = {
      {62, "sound/voiceStep6/Bridge_wrong.ogg", true, true},
      {60, "sound/voiceStep6/wrong_dudu.ogg", true, false},
      {63, "sound/voiceStep6/Fruit_wrong.ogg", false, true},
      {61, "sound/voiceStep6/yanhuaFail.ogg", true, false},
      {70, "sound/voiceStep6/fish_wrong.ogg", true, false},
      {73, "sound/voiceStep6/wrong_again.ogg", true, false},
      {71, "sound/voiceStep6/bulid_right.ogg", false, false},
  };
  for (const WrongFeedback& row : table) {
    audio.clearRecords();
    enterGame(100, row.templetId >= 70 ? 2 : 1, 9, row.templetId);
    openQuestion();
    const std::string target = lastQuestion().target;
    // After the target's first play (YanHua takes picks before it).
    if (row.templetId < 70) {
      ASSERT_TRUE(playUntil([&] { return !startsOf(target).empty(); }, 5.0));
      harness.advance(0.1);
    }
    const int place = wrongPlaces().front();
    // Looked up before the tap, because the checks below follow this same node after the feedback
    // has changed the board.
    engine::Node* option = node(tapZone(row.templetId, place));
    const double tappedAt = engine::clock::frameSeconds();
    tapName(tapZone(row.templetId, place));
    ASSERT_TRUE(playUntil([&] { return game()->wrongTime() == 1; }, 5.0)) << row.templetId;
    ASSERT_TRUE(playUntil([&] { return !startsOf(row.sound).empty(); }, 3.0)) << row.templetId << " " << row.sound;
    // Brings the clock to 3.5 s after the tap however long the two waits took. With the target at
    // 4 s and the tap near 4.1 s, the count happens near 7.6 s, before the 5 s repeat at 9 s, so a
    // play found here comes from the feedback.
    harness.advance(3.5 - (engine::clock::frameSeconds() - tappedAt));
    // Sounded again right after the feedback, before any repeat was due.
    int replays = 0;
    for (double t : startsOf(target)) replays += t > tappedAt ? 1 : 0;
    harness.advance(1.0);
    // Shown: the option and every node above it.
    bool shown = true;
    // A node can be visible itself while a hidden parent keeps it off screen, so the whole chain
    // up to the root must be visible.
    for (engine::Node* n = option; n; n = n->getParent()) shown = shown && n->isVisible();
    EXPECT_EQ(shown, row.optionStays) << row.templetId;
    if (row.optionStays) {
      // An option that stays on screen must have its touch switched off, or a second tap on it
      // could count as another wrong pick.
      EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(option)->isTouchEnabled()) << row.templetId << " reacts again";
    }
    if (row.templetId < 70) {
      EXPECT_EQ(replays > 0, row.targetReplayed) << row.templetId;
    }
    EXPECT_EQ(game()->wrongTime(), 1);
    capture.clear();
    resetQuestions();
  }
}

TEST_F(GameRules, ALeftoverBalloonTappedInThePauseCostsTheNextQuestionNothing) {
  enterGame(100, 1, 4);
  // No template is forced, so this confirms that lesson 100 opens with the balloons; the tap zones
  // for 60 used below depend on it.
  ASSERT_NE(gameAs<BalloonShooting>(), nullptr);
  openQuestion();
  const auto wrong = wrongPlaces();
  // The question is scored only when every balloon with the asked tone is hit, which for this
  // lesson means three of the twelve.
  for (int place : rightPlaces()) tapName(tapZone(60, place));
  ASSERT_TRUE(playUntil([&] { return scores().size() == 1; }, 2.0));
  // The board still takes taps during the 1 s pause.
  tapName(tapZone(60, wrong[0]));
  harness.frames(1);
  // The tap in the pause is still judged and logged as wrong, so the second 1 expected below
  // proves that its count was not carried into the next question.
  EXPECT_EQ(linesContaining(" wrong"), 1);
  answerQuestion();
  EXPECT_EQ(scores(), (std::vector<int>{1, 1}));
}

TEST_F(GameRules, TheCounterFollowsTheFirstGameAndHidesInTheSecond) {
  enterGame(217, 1, 6);
  auto* text = dynamic_cast<engine::ui::Text*>(node("Text_step"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "1/4");
  for (int q = 1; q <= 3; ++q) {
    answerQuestion();
    ASSERT_TRUE(playUntil([&] { return questions().size() == static_cast<std::size_t>(q + 1); }, 20.0));
    EXPECT_EQ(text->getString(), std::to_string(q + 1) + "/4") << "once question " << q + 1 << " is set up";
  }
  answerQuestion();
  // The fifth question belongs to the second game, so its log line shows that the scene has
  // changed.
  ASSERT_TRUE(playUntil([&] { return questions().size() == 5u && game(); }, 20.0));
  harness.frames(2);
  EXPECT_EQ(scores().size(), 4u);
  // Fetched again because the earlier pointer belongs to the first game's scene.
  text = dynamic_cast<engine::ui::Text*>(node("Text_step"));
  EXPECT_EQ(text->getString(), "1/1");
  EXPECT_FALSE(node("Image_gameStep")->isVisible());
}

// The first answer scores 1 and the second, after a wrong pick, scores 0. Skipping then fills in 0
// for the open third question and for the fourth, which was never asked, giving 1, 0, 0, 0.
TEST_F(GameRules, TheFirstGameSkippedAfterTwoAnswersLeavesTwoZeros) {
  config::COURSE_CANSKIP = true;
  enterGame(503, 1, 2);
  answerQuestion();
  answerQuestion(1);
  ASSERT_TRUE(playUntil([&] { return questions().size() == 3u; }, 20.0));
  tapName("Button_jump");
  ASSERT_TRUE(playUntil([&] { return questions().size() == 4u; }, 5.0)) << "the second game opens";
  EXPECT_EQ(scores(), (std::vector<int>{1, 0, 0, 0}));
  harness.advance(30);
  EXPECT_EQ(scores().size(), 4u) << "nothing of the skipped game scores";
  // The skipped question was never counted by openQuestion, so its count trails the log and it
  // returns without waiting for a new question; lastQuestion is already the second game's.
  answerQuestion();
  ASSERT_NE(playToResult(20.0), nullptr);
  EXPECT_EQ(scores(), (std::vector<int>{1, 0, 0, 0, 1}));
}

TEST_F(GameRules, BackMidGameAppendsNothingLater) {
  for (int id : {60, 61, 62, 63, 70, 71, 72, 73}) {
    enterGame(100, id >= 70 ? 2 : 1, 3, id);
    openQuestion();
    // Read before the pick, so a score added by the pick itself would fail the test as well as one
    // added after leaving.
    const std::size_t before = scores().size();
    answerAt(rightPlaces().front());
    harness.frames(3);
    tapName("Button_back");
    // Long enough for delayed steps left over from the abandoned game to show up as a score.
    harness.advance(30);
    EXPECT_EQ(scores().size(), before) << "template " << id;
    EXPECT_EQ(linesContaining(": score "), 0) << "template " << id;
    capture.clear();
    resetQuestions();
  }
}

}  // namespace

namespace {

// Takes the text between the last underscore or slash and the final dot: py_1/sm_zh.png and
// sound/tone/zh.ogg both give zh. Duplicates collapse in the set, so a size of 4 means four
// different initials.
std::set<std::string> initialsOf(const LoggedQuestion& q) {
  std::set<std::string> out;
  for (const std::string& o : q.options) out.insert(o.substr(o.find_last_of("_/") + 1, o.rfind('.') - o.find_last_of("_/") - 1));
  return out;
}

TEST_F(GameRules, AnInitialLessonDrawsItsFourInitialsAnewForEachQuestion) {
  // Lesson 217 (zh): the juicer, then the biscuits.
  enterGame(217, 1, 12);
  for (int q = 0; q < 4; ++q) answerQuestion();
  ASSERT_TRUE(playUntil([&] { return questions().size() == 5u; }, 20.0));
  const auto qs = questions();
  // A set of sets ignores order, so the same four initials merely shuffled would count as one
  // offer.
  std::set<std::set<std::string>> offers;
  for (int q = 0; q < 4; ++q) {
    const auto initials = initialsOf(qs[q]);
    EXPECT_EQ(initials.size(), 4u) << "question " << q + 1;
    EXPECT_TRUE(initials.count("zh")) << "question " << q + 1;
    EXPECT_EQ(qs[q].target, "sound/tone/zh.ogg") << "every question asks the own initial";
    offers.insert(initials);
  }
  EXPECT_GT(offers.size(), 1u) << "the three others change between questions";
  const auto last = initialsOf(qs[4]);
  EXPECT_EQ(last.size(), 4u);
  EXPECT_TRUE(last.count("zh"));
  // In the second game the roles swap: the target is a picture and the options are sounds, which
  // is why initialsOf has to read both kinds of path.
  EXPECT_EQ(qs[4].target, "py_4/sm_zh.png");
}

}  // namespace
