#pragma once
// Sampling an animation at a moment: the pose of every bone and slot.
// World transforms are in the armature display's own space, y up.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

struct ArmaturePose {
  std::vector<TransformData> bones;   // local, file conventions
  std::vector<AffineTransform> world; // per bone, display space
  std::vector<int> displayIndex;      // per slot
  std::vector<ColorData> color;       // per slot
};

// Eased progress (0..1) along a tween.
float easedProgress(const Tween& tween, float progress);

// The transform's matrix in the engine's space (y up).
AffineTransform matrixOf(const TransformData& t);

// Bones, display indices and colours of the armature's setup pose.
void setupPose(const ArmatureData& armature, ArmaturePose& pose);
// Bones at `frame` of the animation (setup values plus its timelines);
// slots change only where the animation has a timeline for them.
void sampleAnimation(const ArmatureData& armature, const AnimationData& animation, float frame,
                     ArmaturePose& pose);
// Fills pose.world from pose.bones.
void computeWorld(const ArmatureData& armature, ArmaturePose& pose);

}  // namespace engine::skeleton
