/*
 * Pins down the order in which a director hands the stage from one scene to the next.
 * RecordingScene writes its construction, life-cycle hooks and updates into a string log owned by
 * the test, and the tests that use it compare that log with an exact sequence. Requests such as
 * replaceScene() and end() take hold only in the next frame, so state is checked both before and
 * after the harness runs frames.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace engine {
namespace {

class RecordingScene : public Scene {
 public:
  // The body reads the member tag_, because the parameter tag has already been moved from.
  RecordingScene(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {
    log_.push_back(tag_ + ".ctor");
  }
  void onEnter() override {
    Scene::onEnter();
    log_.push_back(tag_ + ".onEnter");
  }
  void onEnterTransitionFinish() override {
    Scene::onEnterTransitionFinish();
    log_.push_back(tag_ + ".onEnterTransitionFinish");
  }
  void onExitTransitionStart() override {
    Scene::onExitTransitionStart();
    log_.push_back(tag_ + ".onExitTransitionStart");
  }
  void onExit() override {
    Scene::onExit();
    log_.push_back(tag_ + ".onExit");
  }
  void cleanup() override {
    Scene::cleanup();
    log_.push_back(tag_ + ".cleanup");
  }
  void update(float) override { log_.push_back(tag_ + ".update"); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

TEST(Director, SceneReplacementHookOrder) {
  std::vector<std::string> log;  // outlives the harness, which ends the scene
  testing::Harness h;
  Director& d = h.director();
  d.runWithScene(make<RecordingScene>("A", log));
  EXPECT_EQ(log, (std::vector<std::string>{"A.ctor", "A.onEnter", "A.onEnterTransitionFinish"}));
  h.frames(1);

  log.clear();
  auto b = make<RecordingScene>("B", log);  // built while A still runs
  // The swap waits for the next frame: until then A keeps running and B's constructor is the only
  // thing logged.
  d.replaceScene(b);
  EXPECT_EQ(d.getRunningScene()->className(), "Scene");
  EXPECT_NE(d.getRunningScene(), b);
  EXPECT_EQ(log, (std::vector<std::string>{"B.ctor"}));

  b->scheduleUpdate();  // first runs once B is on stage
  // B's update falls in the same frame as its entry, so the swap has to happen before updates are
  // dispatched.
  h.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"B.ctor", "A.onExitTransitionStart", "A.onExit", "A.cleanup",
                                           "B.onEnter", "B.onEnterTransitionFinish", "B.update"}));
  EXPECT_EQ(d.getRunningScene(), b);
}

TEST(Director, LaterReplaceBeforeTheFrameWins) {
  std::vector<std::string> log;  // outlives the harness, which ends the scene
  testing::Harness h;
  h.runScene(make<RecordingScene>("A", log));
  h.director().replaceScene(make<RecordingScene>("B", log));
  h.director().replaceScene(make<RecordingScene>("C", log));
  // Drops the constructor entries. B was built too, but C took its place in the queue, so no hook
  // of B may show up below.
  log.clear();
  h.frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A.onExitTransitionStart", "A.onExit", "A.cleanup", "C.onEnter",
                                           "C.onEnterTransitionFinish"}));
}

TEST(Director, EndExitsSceneAtNextFrameAndStopsTheLoop) {
  std::vector<std::string> log;  // outlives the harness, which ends the scene
  testing::Harness h;
  h.runScene(make<RecordingScene>("A", log));
  int timerCalls = 0;
  // An interval of 0 is due on any frame, so a count of 0 shows that the scene leaves before
  // timers run.
  h.scene()->schedule([&](float) { ++timerCalls; }, 0.f, "t");
  h.director().end();
  EXPECT_FALSE(h.director().isEnded());
  log.clear();
  h.frames(3);
  EXPECT_TRUE(h.director().isEnded());
  EXPECT_EQ(timerCalls, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A.onExitTransitionStart", "A.onExit", "A.cleanup"}));
  EXPECT_EQ(h.director().getRunningScene(), nullptr);
}

TEST(Director, SceneTakesVisibleSizeAndFrameClockAdvances) {
  testing::Harness h(Size{1280, 720});
  auto s = make<Scene>();
  EXPECT_EQ(s->getContentSize(), (Size{1280, 720}));
  h.runScene(s);
  h.advance(1.0);
  // One second gives 60 frames of 1/60 s, and one more was counted before it, hence 61.
  EXPECT_EQ(h.director().getFrameCount(), 61u);
  EXPECT_NEAR(h.now(), 61.0 / 60.0, 1e-9);
}

}  // namespace
}  // namespace engine
