/*
 * Turns setup data and keyframes into a pose in two stages: setupPose or sampleAnimation fills the
 * local bone values, displays and colours, then computeWorld multiplies the bones down the
 * hierarchy into pose.world. sampleAnimation rebuilds the bones each time but writes slots only
 * where a timeline has keyframes, so setupPose must have sized and filled the slot arrays first.
 * Until computeWorld runs again, pose.world still holds the earlier moment.
 */
#include "engine/skeleton/Pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::skeleton {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return Vec2::lerp(a, b, t); }
RotateValue lerp(RotateValue a, RotateValue b, float t) {
  return {lerp(a.rotate, b.rotate, t), lerp(a.skew, b.skew, t)};
}
ColorData lerp(const ColorData& a, const ColorData& b, float t) {
  return {lerp(a.alpha, b.alpha, t), lerp(a.red, b.red, t), lerp(a.green, b.green, t), lerp(a.blue, b.blue, t)};
}
// Holds the first value, so that sample also works for display indices, which have no in-between.
int lerp(int a, int, float) { return a; }

// The value of a keyframe list at `frame`; frames before the first keyframe
// take its value, frames after the last keep the last.
template <typename Value>
Value sample(const std::vector<Keyframe<Value>>& frames, float frame) {
  // Finds the first keyframe starting after the frame: with starts 0, 10 and 20, frame 10 already
  // belongs to the second. Where a zero-length keyframe shares its start with the next, the later
  // one wins. The list must not be empty, which sampleAnimation checks before each call.
  auto next = std::upper_bound(frames.begin(), frames.end(), frame,
                               [](float f, const Keyframe<Value>& k) { return f < k.start; });
  if (next == frames.begin()) return frames.front().value;
  const Keyframe<Value>& current = *(next - 1);
  if (next == frames.end() || !current.tween.tweened || current.duration <= 0.f) return current.value;
  float progress = std::clamp((frame - current.start) / current.duration, 0.f, 1.f);
  return lerp(current.value, next->value, easedProgress(current.tween, progress));
}

}  // namespace

float easedProgress(const Tween& tween, float p) {
  float e = tween.easing;
  if (e == 0.f) return p;
  float curve;
  float amount;
  if (e < 0.f) {
    curve = p * p;
    amount = -e;
  } else if (e <= 1.f) {
    curve = 1.f - (1.f - p) * (1.f - p);
    amount = e;
  } else {
    curve = 0.5f * (1.f - std::cos(p * std::numbers::pi_v<float>));
    amount = e - 1.f;
  }
  // Blends from linear towards the curve: easing -0.5 at p 0.5 gives curve 0.25 and amount 0.5, so
  // 0.375. Each curve keeps 0 and 1 in place, so a tween still begins and ends on its keyframes'
  // values.
  return p + (curve - p) * amount;
}

AffineTransform matrixOf(const TransformData& t) {
  // In the file's y-down space: a = cos(skY) sx, b = sin(skY) sx,
  // c = -sin(skX) sy, d = cos(skX) sy; flipping y negates b, c and ty.
  float ky = t.skewY * kDegToRad, kx = t.skewX * kDegToRad;
  return {std::cos(ky) * t.scaleX, -std::sin(ky) * t.scaleX, std::sin(kx) * t.scaleY,
          std::cos(kx) * t.scaleY, t.x, -t.y};
}

void setupPose(const ArmatureData& armature, ArmaturePose& pose) {
  pose.bones.resize(armature.bones.size());
  for (std::size_t i = 0; i < armature.bones.size(); ++i) pose.bones[i] = armature.bones[i].transform;
  pose.displayIndex.resize(armature.slots.size());
  pose.color.resize(armature.slots.size());
  for (std::size_t i = 0; i < armature.slots.size(); ++i) {
    const SlotData& slot = armature.slots[i];
    pose.displayIndex[i] = slot.displayIndex;
    pose.color[i] = slot.color;
  }
}

void sampleAnimation(const ArmatureData& armature, const AnimationData& animation, float frame,
                     ArmaturePose& pose) {
  pose.bones.resize(armature.bones.size());
  for (std::size_t i = 0; i < armature.bones.size(); ++i) pose.bones[i] = armature.bones[i].transform;
  for (const BoneTimeline& t : animation.bones) {
    TransformData& bone = pose.bones[static_cast<std::size_t>(t.bone)];
    if (!t.translate.empty()) {
      Vec2 d = sample(t.translate, frame);
      bone.x += d.x;
      bone.y += d.y;
    }
    if (!t.rotate.empty()) {
      RotateValue r = sample(t.rotate, frame);
      // Rotation goes into both skews, which turns the bone without shearing it; the extra skew
      // tilts the y axis alone.
      bone.skewY += r.rotate;
      bone.skewX += r.rotate + r.skew;
    }
    if (!t.scale.empty()) {
      Vec2 s = sample(t.scale, frame);
      bone.scaleX *= s.x;
      bone.scaleY *= s.y;
    }
  }
  for (const SlotTimeline& t : animation.slots) {
    auto slot = static_cast<std::size_t>(t.slot);
    if (!t.display.empty()) pose.displayIndex[slot] = sample(t.display, frame);
    if (!t.color.empty()) pose.color[slot] = sample(t.color, frame);
  }
}

void computeWorld(const ArmatureData& armature, ArmaturePose& pose) {
  pose.world.resize(armature.bones.size());
  for (std::size_t i = 0; i < armature.bones.size(); ++i) {
    AffineTransform local = matrixOf(pose.bones[i]);
    int parent = armature.bones[i].parent;
    // Parents come earlier in the list, so their world matrix is ready; the local matrix applies
    // first and therefore stands on the right.
    pose.world[i] = parent < 0 ? local : pose.world[static_cast<std::size_t>(parent)] * local;
  }
}

}  // namespace engine::skeleton
