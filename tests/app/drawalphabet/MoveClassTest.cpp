/*
 * Tests how a finger movement is turned into pen movement along a stroke made of straight
 * segments. The pen follows the longer axis of the current segment, takes the other coordinate
 * from the line, never goes backwards and stops at each corner. Close to a corner, a finger
 * already moving in the next segment's direction pushes the pen on. Stroke ties a fake pen to the
 * constraint and repeats the pen's event order: iscorner first, then judgeDrawMove, whose result
 * becomes the new position.
 */
#include "app/drawalphabet/node/MoveClass.h"

#include <gtest/gtest.h>

#include <vector>
#include "tests/support/CaseNames.h"

namespace {

using engine::Vec2;

// A pen reduced to what the constraint reads and moves.
struct FakePen : MoveClass::Father {
  Vec2 at;
  int finishes = 0;
  // It starts as true, so a false seen after the stroke must come from moveFinish.
  bool manual = true;
  Vec2 point() const override { return at; }
  void p(Vec2 position) override { at = position; }
  void moveFinish(bool manualStop) override {
    ++finishes;
    manual = manualStop;
  }
};

struct Stroke {
  FakePen pen;
  // The constraint is built on the pen, so pen has to be declared, and thereby constructed, before
  // it.
  MoveClass move{pen};

  explicit Stroke(std::vector<Vec2> points, Vec2 start) {
    move.crtMovePoints = std::move(points);
    // The direction flags are worked out from the points, so this call has to come after they are
    // set.
    move.getPoint12();
    pen.at = start;
  }
  // One touch-move event, as the pen runs it.
  Vec2 step(float dx, float dy) {
    // The corner check uses the position before the move and sets openFuzzy, which decides whether
    // this same move may be pushed.
    move.iscorner();
    pen.at = move.judgeDrawMove(pen.at, dx, dy);
    return pen.at;
  }
};

void expectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

// The value 2 marks the longer axis. The first segment covers 100 by 20, so x leads; the next
// covers 10 by 180, so y leads.
TEST(MoveClass, SegmentFlagsAndNextFlags) {
  Stroke s({{100, 100}, {200, 120}, {210, 300}}, {100, 100});
  EXPECT_EQ(s.move.direction.isX, 2);
  EXPECT_EQ(s.move.direction.isY, 1);
  EXPECT_TRUE(s.move.direction.isIncreasingX);
  EXPECT_TRUE(s.move.direction.isIncreasingY);
  EXPECT_EQ(s.move.nextDirection.isX, 1);
  EXPECT_EQ(s.move.nextDirection.isY, 2);
  EXPECT_FALSE(s.move.nextDirection.isIncreasingX);  // only the dominant sign is kept
  EXPECT_TRUE(s.move.nextDirection.isIncreasingY);
}

// The segment (100, 100) -> (200, 120), not the last one, pen at (150, 110).
struct SegmentCase {
  const char* what;
  Vec2 finger;
  Vec2 want;
  std::size_t index;
};

class SegmentMoves : public ::testing::TestWithParam<SegmentCase> {};

// Ten to the right gives x 160 and y 100 + 60 * 20 / 100 = 112; the finger's own -3 is ignored.
// Moving 60 would reach 210, so the pen stops at the corner, the index goes to 2 and the other 10
// are lost.
TEST_P(SegmentMoves, FromTheMiddle) {
  const auto& c = GetParam();
  Stroke s({{100, 100}, {200, 120}, {300, 120}}, {150, 110});
  expectNear(s.step(c.finger.x, c.finger.y), c.want);
  EXPECT_EQ(s.move.currentPointIndex, c.index) << c.what;
  EXPECT_EQ(s.pen.finishes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    MoveClass, SegmentMoves,
    ::testing::Values(SegmentCase{"along, y follows the line", {10, -3}, {160, 112}, 1},
                      SegmentCase{"backwards", {-10, 0}, {150, 110}, 1},
                      SegmentCase{"straight across", {0, 25}, {150, 110}, 1},
                      SegmentCase{"overshoot stops on the corner", {60, 0}, {200, 120}, 2},
                      SegmentCase{"far overshoot loses the excess", {500, 40}, {200, 120}, 2}),
    testsupport::ByName());

// The segment covers 54 in both axes, only y falls. Moving 20 along x therefore lowers y by 20,
// from 121 to 101.
TEST(MoveClass, TieGoesToXAndYFollowsDownwards) {
  Stroke s({{71, 121}, {125, 67}}, {71, 121});
  EXPECT_EQ(s.move.direction.isX, 2);
  EXPECT_EQ(s.move.direction.isY, 1);
  expectNear(s.step(0, -20), {71, 121});  // downward finger: x-dominant, so nothing
  expectNear(s.step(20, 0), {91, 101});
  expectNear(s.step(-5, 0), {91, 101});
}

// x-dominant segment (0, 0) -> (200, 0), then a steep rise to (200, 200).
struct CornerCase {
  const char* what;
  float before;  // distance of the pen from the corner
  Vec2 finger;
  float wantX;
};

class CornerPush : public ::testing::TestWithParam<CornerCase> {};

// The push is 15 and replaces the finger's own x: 161 becomes 176, not 178. It needs a distance
// under 40 and a finger moving mainly along the next segment, so from 160 the pen only gets its 2,
// to 162.
TEST_P(CornerPush, NearTheCorner) {
  const auto& c = GetParam();
  Stroke s({{0, 0}, {200, 0}, {200, 200}}, {200 - c.before, 0});
  EXPECT_NEAR(s.step(c.finger.x, c.finger.y).x, c.wantX, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(MoveClass, CornerPush,
                         ::testing::Values(CornerCase{"39 px, upward: push", 39, {2, 10}, 176},
                                           CornerCase{"40 px, upward: no help", 40, {2, 10}, 162},
                                           CornerCase{"39 px, downward: only x counts", 39, {2, -10}, 163},
                                           CornerCase{"39 px, sideways: no push", 39, {10, 2}, 171}),
    testsupport::ByName());

// Two pushes lead from 161 over 176 to 191. The third would reach 206, so it ends on the corner at
// 200 and the next segment takes over.
TEST(MoveClass, PushesOnToTheCornerThenFollowsTheRise) {
  Stroke s({{0, 0}, {200, 0}, {200, 200}}, {161, 0});
  s.step(0, 10);
  s.step(0, 10);
  expectNear(s.pen.at, {191, 0});
  expectNear(s.step(0, 10), {200, 0});
  EXPECT_EQ(s.move.currentPointIndex, 2u);
  expectNear(s.step(0, 30), {200, 30});
}

// The pen is 10 from the end, but no segment follows whose direction the finger could match.
TEST(MoveClass, NoCornerHelpOnTheLastSegment) {
  Stroke s({{0, 0}, {200, 0}}, {190, 0});
  s.move.iscorner();
  EXPECT_FALSE(s.move.openFuzzy);
  expectNear(s.step(0, 10), {190, 0});
}

// The whole segment is 31 long, less than the 40 limit, so help is on at the start. The next
// segment falls, so here a downward finger pushes.
TEST(MoveClass, ShortFirstSegmentHasHelpFromTheFirstMove) {
  Stroke s({{0, 0}, {31, 0}, {31, -200}}, {0, 0});
  s.move.iscorner();
  EXPECT_TRUE(s.move.openFuzzy);
  expectNear(s.step(0, -5), {15, 0});
}

TEST(MoveClass, ReachingTheLastPointFinishesOnce) {
  Stroke s({{0, 0}, {0, -100}, {100, -100}}, {0, 0});
  expectNear(s.step(0, -150), {0, -100});
  EXPECT_EQ(s.pen.finishes, 0);
  expectNear(s.step(150, 0), {100, -100});
  EXPECT_EQ(s.pen.finishes, 1);
  EXPECT_FALSE(s.pen.manual);
  // The index has run past the last of the three points (0 to 2), which marks the stroke as done.
  EXPECT_EQ(s.move.currentPointIndex, 3u);
  EXPECT_FALSE(s.move.openFuzzy);
}

// At x 100 half the leftward segment is done, so y is 5. Falling from 300 to 200 is also half,
// which gives x 10 whatever the finger's 3 says.
TEST(MoveClass, LeftwardAndFallingSegmentsMirror) {
  Stroke left({{200, 0}, {0, 10}}, {200, 0});
  expectNear(left.step(30, 0), {200, 0});
  expectNear(left.step(-100, 0), {100, 5});
  Stroke down({{0, 300}, {20, 100}}, {0, 300});
  expectNear(down.step(0, 50), {0, 300});
  expectNear(down.step(3, -100), {10, 200});
}

}  // namespace
