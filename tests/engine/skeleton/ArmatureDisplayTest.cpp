/*
 * Plays a small skeleton called "tiny" on a harness stage and checks what a display shows and
 * reports. Time flows from the harness frames into the display, which poses its bones, moves the
 * slot pictures with them and then calls the loop-end and complete listeners. The tests cover the
 * pose at sampled times, the order and number of events, listeners that change or remove their own
 * display, foreign nodes placed in slots, and the loading of data by name. Listeners capture
 * locals by reference or the display by raw pointer, so they do not keep the display alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Capture.h"

namespace engine::skeleton {
namespace {

using ArmatureDisplayTestF = SkeletonDisplayTest;

TEST_F(ArmatureDisplayTestF, ShowsThePoseAtTheSampledTime) {
  auto display = addTiny();
  ASSERT_TRUE(display);
  ASSERT_TRUE(display->play("move", 1));
  harness.advance(0.25);  // frame 2.5 of 10 at 10 frames per second
  AffineTransform arm = display->getBoneTransform("arm");
  EXPECT_NEAR(arm.tx, 15.f, 1e-3f);
  EXPECT_NEAR(arm.ty, 22.5f, 1e-3f);

  // The hand slot shows its first picture, placed on the bone.
  Node* hand = display->getSlotDisplayNode("hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->isVisible());
  Vec2 world = hand->convertToWorldSpaceAR({});
  EXPECT_NEAR(world.x, 20.f, 1e-3f);
  // 22.5 is the arm's height, and the picture's offset of 2 becomes 2 * 1.875 = 3.75 downwards,
  // giving 18.75.
  EXPECT_NEAR(world.y, 22.5f - 2.f * 1.875f, 1e-3f);  // display x 2 along the turned, scaled bone
  // An index of -1 means that the slot shows nothing at this time; the hand and the holder trade
  // places by frame 7.5.
  EXPECT_EQ(display->getSlotDisplayIndex("holder"), -1);
  EXPECT_EQ(display->getSlotNode("body")->getOpacity(), 191);

  harness.advance(0.5);  // frame 7.5
  EXPECT_EQ(display->getSlotDisplayIndex("hand"), -1);
  EXPECT_EQ(display->getSlotDisplayNode("hand"), nullptr);
  ASSERT_NE(display->getSlotDisplayNode("holder"), nullptr);
  EXPECT_TRUE(display->getSlotDisplayNode("holder")->isVisible());
}

TEST_F(ArmatureDisplayTestF, MirroringAndOpacityOfTheDisplayReachItsPictures) {
  auto display = addTiny();
  display->setPosition(100, 100);
  display->setScaleX(-1.f);
  display->setOpacity(128);
  Node* body = display->getSlotDisplayNode("body");
  ASSERT_NE(body, nullptr);
  // The picture's own opacity leaves the value alone here, so the display's 128 arrives unchanged.
  EXPECT_EQ(body->getDisplayedOpacity(), 128);
  Vec2 arm = display->getSlotNode("holder")->convertToWorldSpace({});
  // The slot lies 10 to the right and 20 up inside the display; with x mirrored that becomes 100 -
  // 10 = 90, while y stays 100 + 20.
  EXPECT_NEAR(arm.x, 90.f, 1e-3f);
  EXPECT_NEAR(arm.y, 120.f, 1e-3f);
}

struct EventLog {
  std::vector<std::string> events;
  std::vector<double> times;
};

// The listeners hold references to the log and the harness, so both must last as long as the
// display can still play.
void record(ArmatureDisplay& display, EventLog& log, testing::Harness& h) {
  display.addLoopEndListener([&](const std::string& a) {
    log.events.push_back("loop " + a);
    log.times.push_back(h.now());
  });
  display.addCompleteListener([&](const std::string& a) { log.events.push_back("complete " + a); });
}

TEST_F(ArmatureDisplayTestF, LoopEndsFollowThePlayCount) {
  struct Case {
    int playTimes;
    // A pass takes 0.5 s, so 2.1 s is enough for four. A play count of 0 repeats without end and
    // gives no complete event; otherwise complete follows the last loop end.
    std::vector<std::string> events;
    std::vector<double> times;
  } cases[] = {
      {1, {"loop loop", "complete loop"}, {0.5}},
      {2, {"loop loop", "loop loop", "complete loop"}, {0.5, 1.0}},
      {0, {"loop loop", "loop loop", "loop loop", "loop loop"}, {0.5, 1.0, 1.5, 2.0}},
  };
  for (const Case& c : cases) {
    auto display = addTiny();
    EventLog log;
    record(*display, log, harness);
    double start = harness.now();
    display->play("loop", c.playTimes);
    harness.advance(2.1);
    EXPECT_EQ(log.events, c.events) << "play count " << c.playTimes;
    // Stops the test on a length mismatch, because the loop below indexes both lists.
    ASSERT_EQ(log.times.size(), c.times.size());
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      // Each loop end comes in the frame that crosses the pass's end.
      EXPECT_NEAR(log.times[i] - start, c.times[i], 1.0 / 60 + 1e-9) << "play count " << c.playTimes;
    }
    EXPECT_EQ(display->isPlaying(), c.playTimes == 0);
    // The scene holds the display too, so without this it would stay on stage and an endless one
    // could still call listeners whose log has gone out of scope.
    display->removeFromParent();
  }
}

TEST_F(ArmatureDisplayTestF, EventsComeAfterThePoseOfTheirUpdate) {
  auto display = addTiny();
  float armXAtEnd = 0.f;
  // Reads the bone from inside the listener: the value 30 of the final pose shows that the pose is
  // applied before the event is sent.
  display->addLoopEndListener([&](const std::string&) { armXAtEnd = display->getBoneTransform("arm").tx; });
  display->play("move", 1);
  harness.advance(1.2);
  EXPECT_NEAR(armXAtEnd, 30.f, 1e-3f);
  EXPECT_FALSE(display->isPlaying());
  EXPECT_EQ(display->getAnimationName(), "move");  // kept after the end
}

TEST_F(ArmatureDisplayTestF, ALongFrameGivesOneLoopEnd) {
  auto display = addTiny();
  EventLog log;
  record(*display, log, harness);
  display->play("loop", 0);
  // One call to mainLoop() is one frame, where harness.advance() would cut the time into steps of
  // 1/60 s. 2.2 s span four passes of 0.5 s but report a single loop end.
  Director::instance().mainLoop(2.2f);  // covers four passes
  EXPECT_EQ(log.events, (std::vector<std::string>{"loop loop"}));
  display->play("loop", 3);
  log.events.clear();
  // Three passes need 1.5 s, so this one frame passes the end of the whole run: one loop end, then
  // complete.
  Director::instance().mainLoop(5.f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"loop loop", "complete loop"}));
}

TEST_F(ArmatureDisplayTestF, ListenerMayStopItsDisplay) {
  auto display = addTiny();
  int loops = 0;
  display->addLoopEndListener([&](const std::string&) {
    ++loops;
    // Stops the display from within its own event. Besides ending playback, stop() clears the
    // animation name, whereas a run that ends by itself keeps it.
    display->stop();
  });
  display->play("loop", 0);
  harness.advance(2.0);
  EXPECT_EQ(loops, 1);
  EXPECT_FALSE(display->isPlaying());
  EXPECT_EQ(display->getAnimationName(), "");
}

TEST_F(ArmatureDisplayTestF, ListenerMayRemoveItsDisplay) {
  std::weak_ptr<ArmatureDisplay> weak;
  int later = 0;
  {
    auto display = addTiny();
    weak = display;
    // A raw pointer, since a listener stored in the display and owning it would form a cycle and
    // the weak pointer could not expire.
    Node* raw = display.get();
    display->addLoopEndListener([raw](const std::string&) { raw->removeFromParent(); });
    display->addLoopEndListener([&](const std::string&) { ++later; });
  }
  // The temporary reference lasts only for this statement; afterwards the scene is the sole owner,
  // and the first listener makes it let go.
  weak.lock()->play("loop", 0);
  harness.advance(1.0);
  EXPECT_TRUE(weak.expired());  // gone with its parent's reference
  EXPECT_EQ(later, 0);          // a removed display's other listeners do not run
  EXPECT_EQ(harness.scene()->getChildrenCount(), 0u);
}

TEST_F(ArmatureDisplayTestF, ListenerMayChainTheNextAnimation) {
  auto display = addTiny();
  std::vector<std::string> events;
  display->addLoopEndListener([&](const std::string& a) {
    events.push_back(a);
    // Starts the next animation while the end of "move" is still being reported, so the display
    // must not overwrite the new state after the listeners return.
    if (a == "move") display->play("loop", 0);
  });
  display->play("move", 1);
  // One second for "move", up to one frame until its end is noticed, and half a second for a pass
  // of "loop".
  harness.advance(1.0 + 1.0 / 60 + 0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"move", "loop"}));
  EXPECT_EQ(display->getAnimationName(), "loop");
  EXPECT_TRUE(display->isPlaying());
}

TEST_F(ArmatureDisplayTestF, PausedOrOffStageDisplaysDoNotAdvance) {
  auto display = skeletonFactory().buildArmatureDisplay("tiny", "tiny");
  int loops = 0;
  display->addLoopEndListener([&](const std::string&) { ++loops; });
  display->play("loop", 0);
  harness.advance(1.0);
  EXPECT_EQ(loops, 0);  // not on stage yet
  harness.scene()->addChild(display);
  display->pause();
  harness.advance(1.0);
  EXPECT_EQ(loops, 0);
  display->resume();
  // Just over one pass of 0.5 s. A single loop end shows that neither of the two idle seconds was
  // counted or made up for.
  harness.advance(0.52);
  EXPECT_EQ(loops, 1);
}

TEST_F(ArmatureDisplayTestF, UnknownAnimationChangesNothing) {
  auto display = addTiny();
  display->play("move", 1);
  EXPECT_FALSE(display->hasAnimation("nope"));
  // Looked up before the current state is touched, so a failed play() leaves "move" running.
  EXPECT_FALSE(display->play("nope", 1));
  EXPECT_EQ(display->getAnimationName(), "move");
  EXPECT_TRUE(display->isPlaying());
}

TEST_F(ArmatureDisplayTestF, ZeroLengthAnimationEndsAtTheNextUpdate) {
  auto display = addTiny();
  EventLog log;
  record(*display, log, harness);
  display->play("still");
  harness.frames(3);
  // Three frames still give one pair of events, so an animation without length ends once and does
  // not repeat on later frames.
  EXPECT_EQ(log.events, (std::vector<std::string>{"loop still", "complete still"}));
}

TEST_F(ArmatureDisplayTestF, OutsideNodeFollowsTheSlotsBone) {
  auto display = addTiny();
  auto letter = make<Node>();
  EXPECT_FALSE(display->setSlotDisplay("missing", letter));
  ASSERT_TRUE(display->setSlotDisplay("socket", letter));
  EXPECT_EQ(display->getSlotDisplayNode("socket"), letter.get());
  display->play("move", 1);
  // Brings the pose to frame 2.5, so the letter is compared with a bone that has moved under it.
  harness.advance(0.25);
  AffineTransform hand = display->getBoneTransform("hand");
  Vec2 at = letter->convertToWorldSpace({});
  EXPECT_NEAR(at.x, hand.tx, 1e-3f);
  EXPECT_NEAR(at.y, hand.ty, 1e-3f);
  EXPECT_TRUE(letter->isRunning());

  // In place of a picture that the timeline hides and shows.
  auto sticker = make<Node>();
  ASSERT_TRUE(display->setSlotDisplay("holder", sticker));
  // The sticker's parent is hidden, not the sticker itself, so the timeline's visibility governs a
  // foreign node without changing its own flag.
  EXPECT_FALSE(sticker->getParent()->isVisible());  // frame 2.5: the holder shows none
  harness.advance(0.5);
  EXPECT_TRUE(sticker->getParent()->isVisible());
  EXPECT_EQ(display->getSlotDisplayNode("holder"), sticker.get());

  // Null gives the slot its picture back.
  ASSERT_TRUE(display->setSlotDisplay("holder", nullptr));
  // The sticker is detached but still alive through the local pointer, free to be used elsewhere.
  EXPECT_EQ(sticker->getParent(), nullptr);
  EXPECT_NE(dynamic_cast<Sprite*>(display->getSlotDisplayNode("holder")), nullptr);
}

TEST_F(ArmatureDisplayTestF, DataIsParsedOncePerName) {
  SkeletonAssetsPtr first = skeletonFactory().getData("tiny");
  // Another pair under a loaded name is not read: the first data stays.
  EXPECT_TRUE(skeletonFactory().loadData("nowhere_ske.json", "nowhere_tex.json", "tiny").ok());
  EXPECT_EQ(skeletonFactory().getData("tiny"), first);
  auto a = addTiny();
  auto b = addTiny();
  // Compares addresses: two displays share one parsed armature instead of holding a copy each.
  EXPECT_EQ(&a->getArmatureData(), &b->getArmatureData());
  // Building needs both names to be known; an unknown armature or an unknown data name gives null.
  EXPECT_EQ(skeletonFactory().buildArmatureDisplay("nope", "tiny"), nullptr);
  EXPECT_EQ(skeletonFactory().buildArmatureDisplay("tiny", "nope"), nullptr);
  // Unloading leaves built displays working.
  skeletonFactory().removeData("tiny");
  EXPECT_TRUE(a->play("loop", 0));
  harness.advance(0.6);
}

TEST_F(ArmatureDisplayTestF, BrokenOrMissingFilesAreErrorsNamingThem) {
  struct Case {
    const char* skeleton;
    const char* atlas;
    const char* expected;
  } cases[] = {
      {"tiny/gone_ske.json", "tiny/tiny_tex.json", "skeleton file not found: tiny/gone_ske.json"},
      {"tiny/tiny_ske.json", "tiny/gone_tex.json", "texture atlas not found: tiny/gone_tex.json"},
      {"tiny/tiny_ske.json", "tiny/missing_image_tex.json", "image not found: tiny/nothing_tex.png"},
      {"tiny/missing_picture_ske.json", "tiny/tiny_tex.json", "picture 'green' is not in tiny/tiny_tex.json"},
      {"tiny/tiny_tex.json", "tiny/tiny_tex.json", "tiny/tiny_tex.json: no armature"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so that a message logged by an earlier one cannot satisfy the
    // check below.
    testing::Capture capture;
    fs::Status status = skeletonFactory().loadData(c.skeleton, c.atlas, "broken");
    ASSERT_FALSE(status.ok()) << c.skeleton;
    EXPECT_NE(status.error().find(c.expected), std::string::npos) << status.error();
    EXPECT_TRUE(capture.logged(c.expected)) << c.skeleton;
    // A failed load must leave nothing under the name. The next case reuses "broken", and a
    // leftover entry would make its load succeed without reading a file.
    EXPECT_FALSE(skeletonFactory().hasData("broken"));
  }
}

}  // namespace
}  // namespace engine::skeleton
