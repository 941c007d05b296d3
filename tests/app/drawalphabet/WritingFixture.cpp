/*
 * Plays the tracing step through the headless harness as a child would: a lesson is started by its
 * item, frames run until a stroke can be worked, and the stroke is then dragged or, for a dot,
 * tapped. Readiness is read straight from the scene's pen and dot targets.
 */
#include "WritingFixture.h"

#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/drawalphabet/node/Pen.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/UiMgr.h"

WritingTest::WritingTest(engine::Size visible) : HeadlessAppTest({.visible = visible}) {
  // EXPECT rather than ASSERT, because gtest's fatal checks cannot be used in a constructor.
  EXPECT_EQ(WriteConfigs::loadFromText(readText(POPOLO_SOURCE_DIR "/app/drawalphabet/config/WriteConfigs.json")), "");
  showHomeStub();
}

WritingTest::~WritingTest() { WriteConfigs::reset(); }

void WritingTest::startWriting(const std::string& item) {
  for (const CourseRecord& lesson : CourseConfig()) {
    if (lesson.content != item) continue;
    CourseMgr::start(lesson.id, 3);
    harness.frames(2);
    return;
  }
  FAIL() << "no lesson of " << item;
}

Writing* WritingTest::writing() const { return dynamic_cast<Writing*>(harness.scene()); }

bool WritingTest::penActive() const {
  Writing* w = writing();
  // A pen whose scale has not yet reached exactly 1 does not count.
  return w && w->_pen && w->_pen->getScaleX() == 1.f && !w->_pen->isFinished();
}

bool WritingTest::waitUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0; t < seconds; t += engine::testing::Harness::kFrame) {
    if (done()) return true;
    harness.frames(1);
  }
  // One last look, since the final frame may have met the condition.
  return done();
}

bool WritingTest::waitForStroke(double seconds) {
  return waitUntil([this] {
    Writing* w = writing();
    if (!w) return false;
    if (penActive()) return true;
    return !w->_pen && !w->_fruitDot.empty() && w->_fruitDot.front()->isVisible() &&
           w->_fruitDot.front()->getOpacity() == 255;
  }, seconds);
}

std::vector<engine::Vec2> WritingTest::strokePoints() const {
  // Needs a scene with a pen; call it after penActive() is true.
  return writing()->_pen->_moveClass.crtMovePoints;
}

void WritingTest::traceStroke() {
  const auto points = strokePoints();
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (!penActive()) return;
    // Each drag starts where the pen is now, which need not be the previous check point.
    const engine::Vec2 from = writing()->_pen->getPosition();
    harness.drag(from, points[i], 12);
  }
}

void WritingTest::tracePass() {
  const int count = writing()->record()->drawNum;
  for (int k = 0; k < count; ++k) {
    ASSERT_TRUE(waitForStroke()) << "stroke " << k + 1;
    if (writing()->_pen) {
      traceStroke();
    } else {
      auto* target = writing()->_fruitDot.front().get();
      // The position is relative to the parent, so the parent converts it for the tap.
      harness.tap(target->getParent()->convertToWorldSpace(target->getPosition()));
    }
    harness.frames(2);
  }
}

