/*
 * Checks rectangle, affine transform and colour arithmetic on values small enough to work out by
 * hand. Transformed points are compared within a tolerance, while the union and the inverse of a
 * singular transform must match exactly.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

#include "engine/base/Color.h"

namespace engine {
namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST(Rect, ContainsPointCountsEdgesAsInside) {
  Rect r{10, 20, 100, 50};
  struct Case { Vec2 p; bool inside; } cases[] = {
      {{10, 20}, true}, {{110, 70}, true}, {{60, 45}, true},
      {{9.9f, 45}, false}, {{110.1f, 45}, false}, {{60, 70.1f}, false}, {{60, 19.9f}, false}};
  for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, IntersectsAndUnion) {
  Rect a{0, 0, 10, 10};
  EXPECT_TRUE(a.intersects({5, 5, 10, 10}));
  EXPECT_TRUE(a.intersects({10, 0, 5, 5}));  // touching edge
  EXPECT_FALSE(a.intersects({10.5f, 0, 5, 5}));
  EXPECT_FALSE(a.intersects({0, -6, 5, 5}));
  // The right edge is max(10, 25) and the top edge max(10, 0), so from (0, -5) the union is 25
  // wide and 15 high.
  EXPECT_EQ(a.unionWith({20, -5, 5, 5}), (Rect{0, -5, 25, 15}));
}

TEST(AffineTransform, MultiplyAppliesRightOperandFirst) {
  // (1, 1) is scaled to (2, 3) and then moved to (12, 3). With the operands swapped below, it
  // moves to (11, 1) first and then scales to (22, 3).
  auto t = AffineTransform::translation(10, 0) * AffineTransform::scaling(2, 3);
  expectNear(t.apply(Vec2{1, 1}), {12, 3});
  auto u = AffineTransform::scaling(2, 3) * AffineTransform::translation(10, 0);
  expectNear(u.apply(Vec2{1, 1}), {22, 3});
}

TEST(AffineTransform, RotationIsClockwise) {
  expectNear(AffineTransform::rotation(90).apply(Vec2{1, 0}), {0, -1});
  expectNear(AffineTransform::rotation(90).apply(Vec2{0, 1}), {1, 0});
}

TEST(AffineTransform, InverseUndoesTransform) {
  auto t = AffineTransform::translation(5, -7) * AffineTransform::rotation(33) * AffineTransform::scaling(2, 0.5f);
  auto inv = t.inverted();
  // The tolerance is looser here because rounding errors grow with the coordinates and pass
  // through two transforms.
  for (Vec2 p : {Vec2{0, 0}, Vec2{3, 4}, Vec2{-100, 250}}) expectNear(inv.apply(t.apply(p)), p, 1e-3f);
  // A zero scale flattens x and can't be undone, so inverted() gives the identity instead.
  EXPECT_EQ(AffineTransform::scaling(0, 1).inverted(), AffineTransform::identity());
}

TEST(AffineTransform, RectGivesAxisAlignedBox) {
  // The corner (x, y) lands on (y, -x), so x spans 0 to 20 and y spans -10 to 0.
  Rect box = AffineTransform::rotation(90).apply(Rect{0, 0, 10, 20});
  EXPECT_NEAR(box.getMinX(), 0, 1e-4);
  EXPECT_NEAR(box.getMaxX(), 20, 1e-4);
  EXPECT_NEAR(box.getMinY(), -10, 1e-4);
  EXPECT_NEAR(box.getMaxY(), 0, 1e-4);
}

TEST(Color, ChannelMultiplyAndConversion) {
  EXPECT_EQ(mulChannel(255, 255), 255);
  EXPECT_EQ(mulChannel(255, 0), 0);
  // 128 * 128 / 255 is about 64.25, which comes out as 64.
  EXPECT_EQ(mulChannel(128, 128), 64);
  Color4F f{Color4B{255, 0, 51, 255}};
  EXPECT_FLOAT_EQ(f.r, 1.f);
  EXPECT_FLOAT_EQ(f.b, 0.2f);
}

}  // namespace
}  // namespace engine
