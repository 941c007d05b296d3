#pragma once
// Parsed skeleton and texture-atlas data (the subset described in README.md).
// Values keep the files' own conventions: y grows downwards, angles are
// degrees clockwise, times are counted in frames of the armature's rate.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine::skeleton {

struct TransformData {
  float x = 0.f, y = 0.f;
  float skewX = 0.f, skewY = 0.f;  // skewY is the rotation
  float scaleX = 1.f, scaleY = 1.f;
};

// Colour multipliers, 0..1.
struct ColorData {
  float alpha = 1.f, red = 1.f, green = 1.f, blue = 1.f;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  TransformData transform;
};

// An image display: a picture of the atlas placed on the slot's bone.
struct DisplayData {
  std::string name;
  std::string texture;  // SubTexture name in the atlas
  TransformData transform;
  Vec2 pivot{0.5f, 0.5f};  // in the picture, from its top-left corner
};

struct SlotData {
  std::string name;
  int bone = 0;
  int displayIndex = 0;  // -1: shows nothing
  ColorData color;
  // From the skin. A slot without displays still has a place 0 that an
  // outside node can take.
  std::vector<DisplayData> displays;

  int displayPlaces() const { return displays.empty() ? 1 : static_cast<int>(displays.size()); }
};

// How a keyframe's value moves to the next keyframe's.
struct Tween {
  bool tweened = false;  // false: holds until the next keyframe (step)
  float easing = 0.f;    // 0 linear, (0,1] ease out, [-1,0) ease in, (1,2] ease in-out
};

template <typename Value>
struct Keyframe {
  float start = 0.f;     // frames from the start of the animation
  float duration = 0.f;  // frames until the next keyframe
  Tween tween;
  Value value{};
};

struct RotateValue {
  float rotate = 0.f;  // unwrapped: tweening runs straight to the next value
  float skew = 0.f;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<Keyframe<Vec2>> translate;       // added to the bone's own x, y
  std::vector<Keyframe<RotateValue>> rotate;   // added to its rotation / skew
  std::vector<Keyframe<Vec2>> scale;           // multiplies its scale
};

struct SlotTimeline {
  int slot = 0;
  std::vector<Keyframe<int>> display;  // display index, -1 for none (step only)
  std::vector<Keyframe<ColorData>> color;
};

struct AnimationData {
  std::string name;
  float duration = 0.f;  // frames
  int playTimes = 1;     // 0: for ever
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

struct ArmatureData {
  std::string name;
  float frameRate = 24.f;
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // in draw order
  std::vector<AnimationData> animations;

  const AnimationData* findAnimation(std::string_view animation) const;
  int findBone(std::string_view bone) const;  // -1 when absent
  int findSlot(std::string_view slot) const;  // -1 when absent
};

struct SkeletonData {
  std::string name;
  std::vector<ArmatureData> armatures;

  const ArmatureData* findArmature(std::string_view armature) const;
};

struct SubTexture {
  std::string name;
  Rect region;     // in the atlas image, pixels, y down
  Vec2 trimOffset; // where the region's pixels sit in the untrimmed picture
  Size frameSize;  // the untrimmed picture's size
};

struct TextureAtlasData {
  std::string name;
  std::string imagePath;  // relative to the atlas file's folder
  std::vector<SubTexture> subTextures;

  const SubTexture* find(std::string_view texture) const;
};

}  // namespace engine::skeleton
