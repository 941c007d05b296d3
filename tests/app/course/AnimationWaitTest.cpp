/*
 * Checks when playAnimationThen() calls back: once at the animation's end, once soon after when no
 * end can come, and not at all after its scene is replaced. A call counter captured by reference
 * shows both the moment and the number of calls. Each test starts lesson 100 first, since the
 * scene that owns the wait comes from it.
 */
#include "app/scenes/pinyinCourse/AnimationWait.h"

#include "CourseFixture.h"
#include "app/mgr/CourseMgr.h"

namespace {

class AnimationWaitTest : public CourseTest {
 protected:
  AnimationWaitTest() { plan({{10, {-1.f, {}, 1.f}}}); }
};

TEST_F(AnimationWaitTest, AnEndThatCannotComeGoesOnAtTheNextFrame) {
  startLesson(100);
  auto* scene = templet();
  // Built but added to no parent, for the case of a display outside the scene.
  auto detached = SkeletonAnimMgr::buildArmatureDisplay("win", "win");
  const struct {
    const char* what;
    SkeletonAnimMgr::DisplayPtr display;
    std::string animation;
    const char* logged;
  } cases[] = {
      {"no display", nullptr, "start0", "没有动画显示"},
      {"missing animation", scene->winDisplay(), "start9", "没有动作 start9"},
      {"display on no parent", detached, "start0", "不在场景中"},
  };
  for (const auto& c : cases) {
    int calls = 0;
    playAnimationThen(*scene, c.display, c.animation, [&] { ++calls; });
    EXPECT_EQ(calls, 0) << c.what << ": never at once";
    harness.frames(2);
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_GE(linesContaining(c.logged), 1) << c.what;
    harness.advance(3);
    EXPECT_EQ(calls, 1) << c.what;
  }
}

TEST_F(AnimationWaitTest, APlayingAnimationCallsBackAtItsEndOnly) {
  startLesson(100);
  auto* scene = templet();
  int calls = 0;
  playAnimationThen(*scene, scene->mascot(), "start2", [&] { ++calls; });
  harness.frames(2);
  EXPECT_EQ(calls, 0);
  harness.advance(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(linesContaining("等待动画结束"), 0);
}

TEST_F(AnimationWaitTest, NothingRunsOnceTheOwnerIsGone) {
  startLesson(100);
  int calls = 0;
  playAnimationThen(*templet(), nullptr, "start0", [&] { ++calls; });
  playAnimationThen(*templet(), templet()->mascot(), "start2", [&] { ++calls; });
  // Replaces the scene while one callback waits for the next frame and the other for an
  // animation's end.
  CourseMgr::start(100, 2);
  harness.advance(5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
