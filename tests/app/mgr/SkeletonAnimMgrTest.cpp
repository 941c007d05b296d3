/*
 * Checks how the manager loads skeleton data, runs end-of-loop callbacks, fills slots and stops
 * displays at a scene change. The playback tests build displays with the fixture's add() and move
 * time with harness.advance(), reading callback counts just before and just after a pass ends. A
 * callback belongs to the display and not to the animation it was given with, so it outlives a
 * change of animation or a stop. Capture collects the errors and log lines of the failing calls.
 */
#include "app/mgr/SkeletonAnimMgr.h"

#include <gtest/gtest.h>

#include "SkeletonFixture.h"
#include "engine/testing/Capture.h"

namespace {

// Fixture armature "mini" (shared folder) and "own" (a screen's folder): "start0"
// plays once in 1 s, "start1" loops in passes of 0.5 s; slots "body" and "socket".
class SkeletonAnimMgrTest : public SkeletonMgrFixture {};

TEST_F(SkeletonAnimMgrTest, ADataNameIsLoadedOnce) {
  // The fixture has already loaded "mini", so this returns true without reading the other pair;
  // that is why armature "own" is not found under "mini" below.
  EXPECT_TRUE(SkeletonAnimMgr::loadData("screen/own/own_ske.json", "screen/own/own_tex.json", "mini"));
  EXPECT_TRUE(SkeletonAnimMgr::buildArmatureDisplay("mini", "mini")) << "the first files stay";
  EXPECT_FALSE(SkeletonAnimMgr::buildArmatureDisplay("own", "mini"));
  // A screen's own pair is named by its full path.
  ASSERT_TRUE(SkeletonAnimMgr::loadData("screen/own/own_ske.json", "screen/own/own_tex.json", "own"));
  EXPECT_TRUE(SkeletonAnimMgr::buildArmatureDisplay("own", "own"));
  // After a reload of the managers the runtime still holds the data.
  SkeletonAnimMgr::reset();
  // These paths differ from the ones "own" was loaded from and are not needed: reset() clears the
  // manager's record, but the name is still known to the runtime.
  EXPECT_TRUE(SkeletonAnimMgr::loadData("gone_ske.json", "gone_tex.json", "own"));
  EXPECT_TRUE(SkeletonAnimMgr::buildArmatureDisplay("own", "own"));
}

TEST_F(SkeletonAnimMgrTest, MissingFilesAreReported) {
  engine::testing::Capture capture;
  EXPECT_FALSE(SkeletonAnimMgr::loadData("none/none_ske.json", "none/none_tex.json", "none"));
  // The skeleton and texture files are reported as one failed load, not as two errors.
  EXPECT_EQ(capture.errors().size(), 1u);
  EXPECT_FALSE(SkeletonAnimMgr::buildArmatureDisplay("none", "none"));
  EXPECT_TRUE(capture.logged("skeleton data none is not loaded for armature none"));
  EXPECT_FALSE(SkeletonAnimMgr::buildArmatureDisplay("nobody", "mini"));
  EXPECT_TRUE(capture.logged("skeleton data mini has no armature nobody"));
}

TEST_F(SkeletonAnimMgrTest, CallbackRunsAtTheFirstLoopEndOfWhateverPlays) {
  auto display = add("mini");
  int ran = 0;
  SkeletonAnimMgr::playAnimation(display, "start0", [&] { ++ran; });
  harness.advance(0.3);
  // The callback given with "start0" stays pending although its animation is replaced at 0.3 s.
  // The next two advances bring "start1" to 0.4 s and then 0.55 s, on either side of its loop end.
  SkeletonAnimMgr::playAnimation(display, "start1", {}, 0);
  harness.advance(0.4);
  EXPECT_EQ(ran, 0);
  harness.advance(0.15);  // the first pass of "start1" ends at 0.5 s
  EXPECT_EQ(ran, 1);
  // Three more passes end in this stretch, at 1.0, 1.5 and 2.0 s of "start1", and none of them may
  // call back again.
  harness.advance(1.5);
  EXPECT_EQ(ran, 1) << "once only";
  EXPECT_EQ(display->getAnimationName(), "start1");
  EXPECT_TRUE(display->isPlaying());
}

TEST_F(SkeletonAnimMgrTest, LoopingAndRepeatedPlaysCallBackAfterTheFirstPass) {
  struct Case {
    int playTimes;
    double firstPassEnds;
  };
  // 0 loops without end and 3 is a fixed number of passes. The checks fall at 0.45, 0.55 and 1.15
  // s; with 3 plays the last pass ends at 1.5 s, so the display is still playing at the final
  // check.
  for (const Case c : {Case{0, 0.5}, Case{3, 0.5}}) {
    SCOPED_TRACE(c.playTimes);
    auto display = add("mini");
    int ran = 0;
    SkeletonAnimMgr::playAnimation(display, "start1", [&] { ++ran; }, c.playTimes);
    harness.advance(c.firstPassEnds - 0.05);
    EXPECT_EQ(ran, 0);
    harness.advance(0.1);
    EXPECT_EQ(ran, 1);
    harness.advance(0.6);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(display->isPlaying());
  }
}

TEST_F(SkeletonAnimMgrTest, CallbacksRunInCallOrderAndChain) {
  auto display = add("mini");
  std::vector<std::string> order;
  SkeletonAnimMgr::playAnimation(display, "start0", [&] {
    order.push_back("first");
    SkeletonAnimMgr::playAnimation(display, "start1", [&] { order.push_back("chained"); }, 0);
  });
  // Starting "start0" again at time zero keeps the first callback queued, so a single loop end at
  // 1 s serves both in the order they were given.
  SkeletonAnimMgr::playAnimation(display, "start0", [&] { order.push_back("second"); });
  harness.advance(1.05);
  // "chained" was added while the callbacks of this loop end were running and must wait for the
  // next one. "start1" is only about 0.05 s in here and passes its 0.5 s end in the following
  // advance.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(display->getAnimationName(), "start1");
  harness.advance(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "chained"}));
}

TEST_F(SkeletonAnimMgrTest, StoppedDisplaysKeepTheirCallbacksForALaterLoopEnd) {
  auto display = add("mini");
  int ran = 0;
  SkeletonAnimMgr::playAnimation(display, "start0", [&] { ++ran; });
  harness.advance(0.5);
  SkeletonAnimMgr::stopAnimations(display);
  // "start0" was stopped halfway through its 1 s pass, so no loop end comes however long the clock
  // runs, and the callback keeps waiting.
  harness.advance(1.0);
  EXPECT_EQ(ran, 0);
  SkeletonAnimMgr::playAnimation(display, "start1", {}, 0);
  harness.advance(0.55);
  EXPECT_EQ(ran, 1);
  SkeletonAnimMgr::stopAnimations(nullptr);
}

TEST_F(SkeletonAnimMgrTest, MissingAnimationOrSlotIsReported) {
  auto display = add("mini");
  SkeletonAnimMgr::playAnimation(display, "start1", {}, 0);
  engine::testing::Capture capture;
  SkeletonAnimMgr::playAnimation(display, "jump");
  SkeletonAnimMgr::setDisplay(display, "wing", engine::make<engine::Node>());
  // An assertion that ends the test, because the two lines below index into the list.
  ASSERT_EQ(capture.errors().size(), 2u);
  EXPECT_EQ(capture.errors()[0].message, "播放失败,没有动作:jump");
  EXPECT_EQ(capture.errors()[1].message, "------该动画不存在插槽:wing");
  // The failed play must not interrupt what was already running.
  EXPECT_EQ(display->getAnimationName(), "start1");
  auto picture = engine::make<engine::Node>();
  SkeletonAnimMgr::setDisplay(display, "socket", picture);
  EXPECT_EQ(display->getSlotDisplayNode("socket"), picture.get());
  // Without a display there is no loop end to wait for, and the callback must not be run at once
  // instead.
  SkeletonAnimMgr::playAnimation(nullptr, "start0", [] { FAIL(); });
}

TEST_F(SkeletonAnimMgrTest, SceneChangeStopsEveryDisplayBuiltSinceTheLastOne) {
  auto onStage = add("mini");
  auto closedPopup = add("mini");
  { auto freed = add("mini"); freed->removeFromParent(); }
  SkeletonAnimMgr::playAnimation(onStage, "start1", {}, 0);
  SkeletonAnimMgr::playAnimation(closedPopup, "start1", {}, 0);
  closedPopup->removeFromParent();
  // The manager's own list decides what is stopped, not the scene tree: closedPopup has left the
  // scene and is still reached. The display from the inner block has neither parent nor pointer
  // left in this test, and its entry must do no harm.
  SkeletonAnimMgr::stopCurSceneAnimations();
  EXPECT_FALSE(onStage->isPlaying());
  EXPECT_FALSE(closedPopup->isPlaying());
  // The list was emptied: a later change leaves earlier displays alone.
  SkeletonAnimMgr::playAnimation(onStage, "start1", {}, 0);
  auto next = add("mini");
  SkeletonAnimMgr::playAnimation(next, "start1", {}, 0);
  SkeletonAnimMgr::stopCurSceneAnimations();
  // Playing a display does not put it back on the list, only building does, so the second stop
  // reaches next but not onStage.
  EXPECT_TRUE(onStage->isPlaying());
  EXPECT_FALSE(next->isPlaying());
  EXPECT_FALSE(SkeletonAnimMgr::buildArmatureDisplay("nobody", "mini"));
}

}  // namespace
