/*
 * Checks how skeleton data becomes a pose, against matrices and values worked out by hand. The
 * fixture parses the tiny skeleton anew for each of its tests; a pose is then set up, sampled from
 * an animation at a given frame and turned into world matrices, in that order. The easing curves
 * and the writing of a matrix onto a node are tested on their own, without the skeleton file.
 */
#include <gtest/gtest.h>

#include "engine/fs/Files.h"
#include "engine/skeleton/NodeTransform.h"
#include "engine/skeleton/Pose.h"
#include "engine/skeleton/SkeletonParser.h"

namespace engine::skeleton {
namespace {

// Sines and cosines leave tiny remainders where the exact entry is 0, so entries are compared
// within a tolerance. `what` tells in a failure which matrix was wrong.
void expectNear(const AffineTransform& got, const AffineTransform& want, const char* what) {
  const float tol = 1e-4f;
  EXPECT_NEAR(got.a, want.a, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
  EXPECT_NEAR(got.c, want.c, tol) << what;
  EXPECT_NEAR(got.d, want.d, tol) << what;
  EXPECT_NEAR(got.tx, want.tx, tol) << what;
  EXPECT_NEAR(got.ty, want.ty, tol) << what;
}

class PoseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto text = fs::readFile("tests/engine/skeleton/fixtures/tiny/tiny_ske.json");
    ASSERT_TRUE(text.ok());
    auto parsed = parseSkeleton(*text, "tiny_ske.json");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    data = std::move(*parsed);
    // The pointer refers into `data`, so the lookup has to follow the move.
    armature = data.findArmature("tiny");
  }
  // Sampling leaves slots without a timeline as they are, so the pose must be set up first; the
  // world matrices come last because they depend on the sampled bones.
  ArmaturePose poseAt(const char* animation, float frame) {
    ArmaturePose pose;
    setupPose(*armature, pose);
    sampleAnimation(*armature, *armature->findAnimation(animation), frame, pose);
    computeWorld(*armature, pose);
    return pose;
  }
  SkeletonData data;
  const ArmatureData* armature = nullptr;
};

TEST_F(PoseTest, SetupPoseFlipsTheFilesYAxis) {
  ArmaturePose pose;
  setupPose(*armature, pose);
  computeWorld(*armature, pose);
  expectNear(pose.world[1], {1, 0, 0, 1, 10, 20}, "arm");
  // The hand turns 90 degrees clockwise: x maps to -y on screen (y up).
  expectNear(pose.world[2], {0, -1, 1, 0, 15, 20}, "hand");
  EXPECT_EQ(pose.displayIndex, (std::vector<int>{0, 0, -1, 0}));
}

TEST_F(PoseTest, SamplesLinearEasedAndStepKeys) {
  ArmaturePose pose = poseAt("move", 2.5f);
  // Linear translation, a quarter of the way to (+20, +10 down).
  expectNear(pose.world[1], {1, 0, 0, 1, 15, 22.5f}, "arm");
  // Eased-out scale: progress 0.25 becomes 1 - 0.75^2 = 0.4375;
  // rotation still holds its first (step) key.
  const float sx = 1.f + 2.f * 0.4375f, sy = 1.f - 2.f * 0.4375f;
  // The scales come to 1.875 and 0.125. They multiply the two axes of the setup matrix {0, -1, 1,
  // 0}, and the hand keeps its offset of 5 from the arm: 15 + 5 = 20.
  expectNear(pose.world[2], {0, -sx, sy, 0, 20, 22.5f}, "hand");
  EXPECT_EQ(pose.displayIndex[1], 0);
  EXPECT_EQ(pose.displayIndex[2], -1);
  EXPECT_NEAR(pose.color[0].alpha, 0.75f, 1e-5f);
  EXPECT_NEAR(pose.color[0].red, 0.875f, 1e-5f);

  pose = poseAt("move", 7.5f);
  EXPECT_NEAR(pose.bones[2].skewY, 180.f, 1e-4f);  // setup 90 plus the step to 90
  EXPECT_EQ(pose.displayIndex[1], -1);
  EXPECT_EQ(pose.displayIndex[2], 0);

  pose = poseAt("move", 10.f);  // the last key holds
  expectNear(pose.world[1], {1, 0, 0, 1, 30, 30}, "arm at the end");
  EXPECT_NEAR(pose.color[0].alpha, 0.f, 1e-6f);
}

TEST_F(PoseTest, SlotsWithoutTimelinesKeepTheirState) {
  ArmaturePose pose;
  setupPose(*armature, pose);
  // Setup gives this slot index 0, so a changed value shows whether sampling resets slots it has
  // no keys for.
  pose.displayIndex[3] = -1;
  sampleAnimation(*armature, *armature->findAnimation("loop"), 2.5f, pose);
  EXPECT_EQ(pose.displayIndex[3], -1);
  EXPECT_NEAR(pose.bones[1].skewY, 180.f, 1e-4f);  // half of the clockwise turn
}

TEST(Easing, CurvesByTweenEasing) {
  // The expected values fit 1 - (1 - p)^2 for easing 1 and p^2 for -1. A fraction blends with the
  // straight line: 0.5 at p = 0.5 lies midway between 0.5 and 0.75, at 0.625. Easing 2 follows (1
  // - cos(pi p)) / 2.
  struct Case {
    float easing, progress, expected;
  } cases[] = {
      {0.f, 0.3f, 0.3f},             // linear
      {1.f, 0.5f, 0.75f},            // full ease out
      {-1.f, 0.5f, 0.25f},           // full ease in
      {0.5f, 0.5f, 0.625f},          // half ease out
      {2.f, 0.25f, 0.14644661f},     // full ease in-out
      {2.f, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(easedProgress({true, c.easing}, c.progress), c.expected, 1e-5f) << c.easing << " " << c.progress;
    EXPECT_NEAR(easedProgress({true, c.easing}, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(easedProgress({true, c.easing}, 1.f), 1.f, 1e-6f);
  }
}

TEST(NodeTransform, ReproducesAnyMatrixOnANode) {
  const AffineTransform cases[] = {
      {1, 0, 0, 1, 5, -3},
      {0, -2, 0.5f, 0, 20, 22.5f},      // turned a quarter, stretched
      {-1, 0, 0, 1, 0, 0},              // mirrored in x
      {1, 0, 0, -1, 3, 4},              // mirrored in y
      {0.8f, -0.6f, 0.9f, 1.2f, 1, 2},  // rotated and skewed
      {-0.5f, 0.5f, -1.f, -1.f, 0, 0},
  };
  // The matrix is compared rather than the node's rotation, scale and skew, since several
  // combinations give the same one: a mirror in x equals a mirror in y plus a half turn.
  for (const AffineTransform& m : cases) {
    Node node;
    setNodeTransform(node, m);
    expectNear(node.getNodeToParentTransform(), m, "round trip");
  }
}

}  // namespace
}  // namespace engine::skeleton
