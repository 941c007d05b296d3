// The parental gate: its questions, answers and callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FrameFixture.h"
#include "app/mgr/UiMgr.h"
#include "app/views/VerificationLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/TextAtlas.h"

namespace {

// Like the dialog tests, these need the key listener for the back key. The two stock callbacks
// append to one list, so a test can check their order as well as whether they ran.
class Gate : public FrameTest {
 protected:
  Gate() {
    show("SceneA");
    scene()->addKeybordEventListener();
  }

  // The argument order matters: the callback for a right answer comes first, the one for closing
  // second.
  std::shared_ptr<VerificationLayer> open(Callback right, Callback close) {
    auto gate = std::dynamic_pointer_cast<VerificationLayer>(UiMgr::popLayer("VerificationLayer", {right, close}));
    harness.advance(0.5);
    return gate;
  }

  static engine::ui::Widget* answer(const VerificationLayer& g, int i) {
    return g.field<engine::ui::Widget>("Button_a" + std::to_string(i));
  }
  // The fallback of -1 lies outside the possible answers, 4 to 81, so a button without a number
  // fails the range check and never passes for the right answer.
  static int answerNum(const VerificationLayer& g, int i) { return answer(g, i)->getPropertyOr<int>("num", -1); }
  // The index (1..6) of the right or of a wrong answer.
  static int find(const VerificationLayer& g, bool right) {
    // Comparing the match with the wanted outcome serves both searches. With a right number of 12,
    // asking for a wrong answer returns the first button whose number is not 12. A result of 0
    // means no button fits.
    for (int i = 1; i <= 6; ++i) {
      if ((answerNum(g, i) == g.rightNum) == right) return i;
    }
    return 0;
  }

  std::vector<std::string> ran;
  Callback onRight = [this] { ran.push_back("right"); };
  Callback onClose = [this] { ran.push_back("close"); };
};

TEST_F(Gate, QuestionRulesHoldOverManySeeds) {
  auto gate = open({}, {});
  std::set<int> products;
  bool sawEdgeOffered[2] = {false, false};
  for (int round = 0; round < 600; ++round) {
    // Each round gets its own fixed seed, 13 for round 0 and 7932 for round 1, so a failing round
    // can be repeated.
    engine::random::seed(static_cast<std::uint64_t>(round) * 7919u + 13u);
    harness.advance(1.0);  // a new second for the answer draw
    gate->updateQuestion();
    SCOPED_TRACE(round);
    ASSERT_GE(gate->num1, 2);
    ASSERT_LE(gate->num1, 9);
    ASSERT_GE(gate->num2, 2);
    ASSERT_LE(gate->num2, 9);
    ASSERT_EQ(gate->rightNum, gate->num1 * gate->num2);
    EXPECT_EQ(gate->field<engine::ui::TextAtlas>("AtlasLabel_q1")->getString(), std::to_string(gate->num1));
    EXPECT_EQ(gate->field<engine::ui::TextAtlas>("AtlasLabel_q2")->getString(), std::to_string(gate->num2));
    std::set<int> distinct;
    int rightCount = 0;
    for (int i = 1; i <= 6; ++i) {
      const int n = answerNum(*gate, i);
      // The limits are the smallest and largest products of two factors from 2 to 9. Wrong answers
      // must stay within them too.
      ASSERT_GE(n, 4);
      ASSERT_LE(n, 81);
      distinct.insert(n);
      rightCount += n == gate->rightNum;
      EXPECT_EQ(gate->field<engine::ui::TextAtlas>("AtlasLabel_a" + std::to_string(i))->getString(),
                std::to_string(n));
      EXPECT_TRUE(answer(*gate, i)->isTouchEnabled());
    }
    // Six different numbers, exactly one of them right, rule out both a repeated wrong answer and
    // a second right one.
    ASSERT_EQ(distinct.size(), 6u);
    ASSERT_EQ(rightCount, 1);
    EXPECT_FALSE(gate->isRight);
    products.insert(gate->rightNum);
    if (gate->rightNum == 4) sawEdgeOffered[0] = true;
    if (gate->rightNum == 81) sawEdgeOffered[1] = true;
  }
  // 2 x 2 and 9 x 9, at the ends of the answer range, are asked and offered.
  EXPECT_TRUE(sawEdgeOffered[0]);
  EXPECT_TRUE(sawEdgeOffered[1]);
  // Factors from 2 to 9 give 31 different products; more than 20 must turn up, so the questions
  // really vary.
  EXPECT_GT(products.size(), 20u);
}

TEST_F(Gate, TheWrongSignIsHidden) {
  auto gate = open({}, {});
  EXPECT_FALSE(gate->field("Image_wrongSign")->isVisible());
}

// Two delays follow the tap: the answer's bounce, then the closing. At 0.55 s the gate has left
// the stage but nothing has run; by 0.65 s both callbacks have, close before right.
TEST_F(Gate, ARightAnswerRunsCloseThenRight) {
  auto gate = open(onRight, onClose);
  tapNode(answer(*gate, find(*gate, true)));
  // The answers are locked straight after the tap, so a second answer cannot be given during the
  // bounce.
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(answer(*gate, i)->isTouchEnabled());
  EXPECT_TRUE(gate->isRight);
  harness.advance(0.55);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(gate->getParent(), nullptr);
  harness.advance(0.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"close", "right"}));
}

// After the bounce the gate is still on stage with its answers unlocked and again exactly one
// right number among the six.
TEST_F(Gate, AWrongAnswerAsksAgainWithoutAnyCallback) {
  auto gate = open(onRight, onClose);
  tapNode(answer(*gate, find(*gate, false)));
  EXPECT_FALSE(gate->isRight);
  harness.advance(0.3);
  EXPECT_EQ(gate->getParent(), scene());
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(answer(*gate, i)->isTouchEnabled());
  const int all[] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(std::count_if(std::begin(all), std::end(all), [&](int i) { return answerNum(*gate, i) == gate->rightNum; }),
            1);
  EXPECT_TRUE(ran.empty());
}

// The close button still works during the bounce. A right answer given before it keeps its effect,
// so both callbacks run, once each; after a wrong one just close runs.
TEST_F(Gate, ClosingDuringTheBounce) {
  struct Case {
    bool rightAnswer;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{true, {"close", "right"}}, Case{false, {"close"}}}) {
    SCOPED_TRACE(c.rightAnswer ? "after a right answer" : "after a wrong answer");
    ran.clear();
    auto gate = open(onRight, onClose);
    tapNode(answer(*gate, find(*gate, c.rightAnswer)));
    harness.advance(0.1);
    tapNode(gate->field("Button_close"));
    harness.advance(1.0);
    EXPECT_EQ(ran, c.expected);
    EXPECT_EQ(gate->getParent(), nullptr);
  }
}

// The close button and the back key must behave alike: nothing at 0.35 s, the close callback by
// 0.45 s.
TEST_F(Gate, GivingUpRunsOnlyTheCloseCallback) {
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    ran.clear();
    auto gate = open(onRight, onClose);
    if (byBackKey) {
      harness.key(engine::KeyCode::Back);
    } else {
      tapNode(gate->field("Button_close"));
    }
    harness.advance(0.35);
    EXPECT_TRUE(ran.empty());
    harness.advance(0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
  }
}

TEST_F(Gate, ASceneChangeRunsNeitherCallback) {
  open(onRight, onClose);
  // The gate leaves together with its scene instead of closing, so neither callback is due even
  // after a full second.
  show("SceneB");
  harness.advance(1.0);
  EXPECT_TRUE(ran.empty());
}

// Both gates share one name, and the first has been answered but has not yet run its callbacks
// when the second replaces it. The first must still deliver its own pair and leave the second
// gate's pair untouched.
TEST_F(Gate, ASecondGateCannotFireOrClearTheFirstOnesCallbacks) {
  std::vector<std::string> second;
  auto first = open(onRight, onClose);
  tapNode(answer(*first, find(*first, true)));
  harness.advance(0.1);
  // Opened during the first gate's bounce: the first one is replaced.
  auto gate2 = std::dynamic_pointer_cast<VerificationLayer>(UiMgr::popLayer(
      "VerificationLayer", {Callback([&] { second.push_back("right"); }), Callback([&] { second.push_back("close"); })}));
  harness.advance(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"close", "right"}));
  EXPECT_TRUE(second.empty());
  // The first gate's bounce end did not close the second gate.
  EXPECT_EQ(UiMgr::getLayerByName("VerificationLayer"), gate2);
  EXPECT_FALSE(gate2->isClosing());
  tapNode(gate2->field("Button_close"));
  harness.advance(0.5);
  EXPECT_EQ(second, std::vector<std::string>{"close"});
  // Closing the second gate must not run the first one's callbacks again.
  EXPECT_EQ(ran, (std::vector<std::string>{"close", "right"}));
}

// A right answer would run both callbacks; with both empty the gate must still close and leave the
// stage.
TEST_F(Gate, AbsentCallbacksAreFine) {
  auto gate = open({}, {});
  tapNode(answer(*gate, find(*gate, true)));
  harness.advance(1.0);
  EXPECT_EQ(gate->getParent(), nullptr);
}

}  // namespace
