/*
 * Turns skeleton and atlas JSON into the structs of SkeletonData, refusing features the engine
 * does not support instead of dropping them. Small typed readers fetch members and throw
 * FormatError with a path to the spot; readJson parses the text, runs a reader and turns what it
 * throws into an fs::Error. Within an armature the order matters: bones, slots, skin, then
 * animations, since each step looks up names or counts read by the earlier ones.
 */
#include "engine/skeleton/SkeletonParser.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/codec/Json.h"

namespace engine::skeleton {

namespace {

using codec::Json;

// Thrown inside the readers only; turned into an Error at the top.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty where stands for the top level and adds no prefix. Being noreturn, it lets callers use
// a checked value straight after the test.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw FormatError(where.empty() ? what : where + ": " + what);
}

// An explicit JSON null counts as absent, so defaults apply to both. The pointer leads into the
// parsed document and is valid only while that lives.
const Json* member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

float number(const Json& object, const char* key, float fallback, const std::string& where) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  if (!v->is_number()) fail(where, std::string("\"") + key + "\" is not a number");
  float f = v->get<float>();
  // A number too large for a float, such as 1e39, becomes infinite in the conversion; caught here,
  // it cannot spread through the bone matrices.
  if (!std::isfinite(f)) fail(where, std::string("\"") + key + "\" is not finite");
  return f;
}

int integer(const Json& object, const char* key, int fallback, const std::string& where) {
  const Json* v = member(object, key);
  if (!v) return fallback;
  // Refuses a number written with a fraction, even 1.0, rather than rounding it.
  if (!v->is_number_integer()) fail(where, std::string("\"") + key + "\" is not a whole number");
  return v->get<int>();
}

// An optional text that is absent reads as empty, so callers cannot tell it from one written as
// "". A required text must be present but may itself be empty.
std::string text(const Json& object, const char* key, const std::string& where, bool required) {
  const Json* v = member(object, key);
  if (!v) {
    if (required) fail(where, std::string("\"") + key + "\" is missing");
    return {};
  }
  if (!v->is_string()) fail(where, std::string("\"") + key + "\" is not a text");
  return v->get<std::string>();
}

const Json& objectOf(const Json& v, const std::string& where) {
  if (!v.is_object()) fail(where, "is not an object");
  return v;
}

// An optional array member; an absent one reads as empty.
const Json& arrayOf(const Json& object, const char* key, const std::string& where) {
  // Static because a reference is returned: a local empty array would be gone before the caller
  // could loop over it.
  static const Json empty = Json::array();
  const Json* v = member(object, key);
  if (!v) return empty;
  if (!v->is_array()) fail(where, std::string("\"") + key + "\" is not a list");
  return *v;
}

// Extends the path shown in errors one level at a time, giving for example "armature 'hero'
// animation 'walk' bone timeline 'arm'".
std::string named(const std::string& where, const char* kind, const std::string& name) {
  return (where.empty() ? "" : where + " ") + kind + " '" + name + "'";
}

TransformData readTransform(const Json& owner, const std::string& where) {
  TransformData t;
  const Json* v = member(owner, "transform");
  // Without a transform the defaults stand: no offset or rotation, and scale 1.
  if (!v) return t;
  const Json& o = objectOf(*v, where + " transform");
  t.x = number(o, "x", 0.f, where);
  t.y = number(o, "y", 0.f, where);
  t.skewX = number(o, "skX", 0.f, where);
  t.skewY = number(o, "skY", 0.f, where);
  t.scaleX = number(o, "scX", 1.f, where);
  t.scaleY = number(o, "scY", 1.f, where);
  return t;
}

// Percent multipliers; colour offsets are not part of the subset.
ColorData readColor(const Json& o, const std::string& where) {
  // Offsets of zero are let through, as they change nothing; any other value would be lost, so it
  // is an error.
  for (const char* offset : {"aO", "rO", "gO", "bO"}) {
    if (number(o, offset, 0.f, where) != 0.f) fail(where, "colour offsets are not supported");
  }
  auto percent = [&](const char* key) {
    // Clamps before scaling, so 50 gives 0.5 while 150 gives 1 and -20 gives 0; an absent member
    // counts as 100 percent.
    return std::clamp(number(o, key, 100.f, where), 0.f, 100.f) / 100.f;
  };
  return {percent("aM"), percent("rM"), percent("gM"), percent("bM")};
}

Tween readTween(const Json& frame, const std::string& where) {
  Tween tween;
  if (member(frame, "curve")) fail(where, "curve tweens are not supported");
  // Presence decides whether the keyframe tweens: absent or null means a step, while 0 is a linear
  // tween. Values beyond -1 to 2 are clamped to the range easedProgress handles.
  if (const Json* v = member(frame, "tweenEasing")) {
    if (!v->is_number()) fail(where, "\"tweenEasing\" is not a number");
    tween.tweened = true;
    tween.easing = std::clamp(v->get<float>(), -1.f, 2.f);
  }
  return tween;
}

// Reads a list of keyframes, each lasting "duration" frames.
template <typename Value, typename ReadValue>
std::vector<Keyframe<Value>> readFrames(const Json& timeline, const char* key, const std::string& where,
                                        ReadValue readValue) {
  std::vector<Keyframe<Value>> frames;
  float start = 0.f;
  const Json& list = arrayOf(timeline, key, where);
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string at = where + " " + key + "[" + std::to_string(i) + "]";
    const Json& f = objectOf(list[i], at);
    Keyframe<Value> k;
    // Files give only durations, so starts are summed up: durations 5, 0 and 10 start at 0, 5 and
    // 5. Refusing negative durations keeps the starts in ascending order, which the binary search
    // in sample depends on.
    k.start = start;
    k.duration = number(f, "duration", 1.f, at);
    if (k.duration < 0.f) fail(at, "negative duration");
    k.tween = readTween(f, at);
    // Called exactly once per keyframe and in order; the rotation reader relies on this to collect
    // its "clockwise" values alongside.
    k.value = readValue(f, at);
    start += k.duration;
    frames.push_back(std::move(k));
  }
  return frames;
}

// Rotation deltas run the short way unless "clockwise" asks for turns:
// n > 0 turns clockwise (n - 1 extra full turns), n < 0 counter-clockwise.
void unwrapRotations(std::vector<Keyframe<RotateValue>>& frames, const std::vector<int>& clockwise) {
  // Works front to back, each step starting from the already unwrapped value before it. Going from
  // 350 to 10 gives a delta of 20 and stores 370, so plain interpolation crosses 360 instead of
  // running back. The list of turns needs one entry per keyframe; the last one is not used, as no
  // keyframe follows it.
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    float delta = std::remainder(frames[i + 1].value.rotate - frames[i].value.rotate, 360.f);
    // remainder can return a half turn with either sign, so -180 becomes 180 and a half turn goes
    // clockwise by default.
    if (delta == -180.f) delta = 180.f;
    int turns = clockwise[i];
    if (turns > 0) {
      // From 350 to 10 with clockwise 2, the delta of 20 is already positive and one extra turn
      // makes it 380. Equal angles have a delta of 0, which becomes a full turn of 360.
      if (delta <= 0.f) delta += 360.f;
      delta += 360.f * static_cast<float>(turns - 1);
    } else if (turns < 0) {
      // The mirror case: from 350 to 10 with clockwise -1, the delta of 20 becomes -340, and -2
      // adds another turn for -700.
      if (delta >= 0.f) delta -= 360.f;
      delta += 360.f * static_cast<float>(turns + 1);
    }
    frames[i + 1].value.rotate = frames[i].value.rotate + delta;
  }
}

BoneTimeline readBoneTimeline(const Json& t, const ArmatureData& armature, const std::string& where) {
  BoneTimeline timeline;
  std::string boneName = text(t, "name", where, true);
  std::string at = named(where, "bone timeline", boneName);
  // Resolved to an index once here, so sampling needs no name lookup; sampleAnimation uses it
  // unchecked, hence the error for an unknown bone.
  timeline.bone = armature.findBone(boneName);
  if (timeline.bone < 0) fail(at, "no such bone");
  for (const char* unsupported : {"frame", "translateX", "translateY"}) {
    if (member(t, unsupported)) fail(at, std::string("\"") + unsupported + "\" timelines are not supported");
  }
  timeline.translate = readFrames<Vec2>(t, "translateFrame", at, [](const Json& f, const std::string& w) {
    return Vec2{number(f, "x", 0.f, w), number(f, "y", 0.f, w)};
  });
  std::vector<int> clockwise;
  timeline.rotate = readFrames<RotateValue>(t, "rotateFrame", at, [&](const Json& f, const std::string& w) {
    // Kept beside the values because turns only matter for unwrapping, which needs the whole list
    // and so runs after readFrames returns.
    clockwise.push_back(integer(f, "clockwise", 0, w));
    return RotateValue{number(f, "rotate", 0.f, w), number(f, "skew", 0.f, w)};
  });
  unwrapRotations(timeline.rotate, clockwise);
  timeline.scale = readFrames<Vec2>(t, "scaleFrame", at, [](const Json& f, const std::string& w) {
    // Scale defaults to 1, not 0 as for translation, because sampling multiplies by it.
    return Vec2{number(f, "x", 1.f, w), number(f, "y", 1.f, w)};
  });
  return timeline;
}

SlotTimeline readSlotTimeline(const Json& t, const ArmatureData& armature, const std::string& where) {
  SlotTimeline timeline;
  std::string slotName = text(t, "name", where, true);
  std::string at = named(where, "slot timeline", slotName);
  timeline.slot = armature.findSlot(slotName);
  if (timeline.slot < 0) fail(at, "no such slot");
  const SlotData& slot = armature.slots[static_cast<std::size_t>(timeline.slot)];
  // Counts the displays taken from the skin, so readSkins must have run. A slot without displays
  // still allows index 0.
  int displays = slot.displayPlaces();
  timeline.display = readFrames<int>(t, "displayFrame", at, [&](const Json& f, const std::string& w) {
    // "value" takes precedence over "displayIndex" when both are present; with neither, the
    // keyframe shows display 0.
    int index = member(f, "value") ? integer(f, "value", 0, w) : integer(f, "displayIndex", 0, w);
    if (index < -1 || index >= displays) fail(w, "display index " + std::to_string(index) + " out of range");
    return index;
  });
  for (auto& k : timeline.display) k.tween = {};  // a display index never tweens
  timeline.color = readFrames<ColorData>(t, "colorFrame", at, [](const Json& f, const std::string& w) {
    const Json* v = member(f, "value");
    // A colour keyframe without a value means full multipliers of 1, not the slot's own setup
    // colour.
    return v ? readColor(objectOf(*v, w + " value"), w) : ColorData{};
  });
  return timeline;
}

AnimationData readAnimation(const Json& a, const ArmatureData& armature, const std::string& where) {
  AnimationData animation;
  animation.name = text(a, "name", where, true);
  std::string at = named(where, "animation", animation.name);
  animation.duration = number(a, "duration", 0.f, at);
  if (animation.duration < 0.f) fail(at, "negative duration");
  animation.playTimes = integer(a, "playTimes", 1, at);
  // Zero is allowed and means endless play; negative counts are refused because play uses them to
  // ask for this very number.
  if (animation.playTimes < 0) fail(at, "negative play count");
  for (const char* unsupported : {"ffd", "zOrder", "frame", "ik"}) {
    if (member(a, unsupported)) fail(at, std::string("\"") + unsupported + "\" timelines are not supported");
  }
  for (const Json& t : arrayOf(a, "bone", at)) animation.bones.push_back(readBoneTimeline(objectOf(t, at), armature, at));
  for (const Json& t : arrayOf(a, "slot", at)) animation.slots.push_back(readSlotTimeline(objectOf(t, at), armature, at));
  return animation;
}

DisplayData readDisplay(const Json& d, const std::string& where) {
  DisplayData display;
  display.name = text(d, "name", where, true);
  std::string at = named(where, "display", display.name);
  std::string type = text(d, "type", at, false);
  // An absent type counts as an image.
  if (!type.empty() && type != "image") fail(at, "display type \"" + type + "\" is not supported");
  display.texture = text(d, "path", at, false);
  // The picture's name falls back to the display's own name, so texture is empty only if both are;
  // checkPictures later looks it up in the atlas.
  if (display.texture.empty()) display.texture = display.name;
  display.transform = readTransform(d, at);
  if (const Json* p = member(d, "pivot")) {
    const Json& o = objectOf(*p, at + " pivot");
    display.pivot = {number(o, "x", 0.5f, at), number(o, "y", 0.5f, at)};
  }
  return display;
}

// Attaches the displays to slots already read, in file order, since display indices count along
// that order. Entries naming the same slot twice add to one list.
void readSkins(const Json& a, ArmatureData& armature, const std::string& where) {
  const Json& skins = arrayOf(a, "skin", where);
  if (skins.size() > 1) fail(where, "only one skin is supported");
  if (skins.empty()) return;
  std::string at = where + " skin";
  for (const Json& s : arrayOf(objectOf(skins[0], at), "slot", at)) {
    const Json& entry = objectOf(s, at);
    std::string slotName = text(entry, "name", at, true);
    std::string slotAt = named(at, "slot", slotName);
    int slot = armature.findSlot(slotName);
    if (slot < 0) fail(slotAt, "no such slot");
    auto& displays = armature.slots[static_cast<std::size_t>(slot)].displays;
    for (const Json& d : arrayOf(entry, "display", slotAt)) displays.push_back(readDisplay(objectOf(d, slotAt), slotAt));
  }
}

ArmatureData readArmature(const Json& a, float fileFrameRate, const std::string& where) {
  ArmatureData armature;
  armature.name = text(a, "name", where, true);
  std::string at = named(where, "armature", armature.name);
  std::string type = text(a, "type", at, false);
  if (!type.empty() && type != "Armature") fail(at, "armature type \"" + type + "\" is not supported");
  // An armature's own rate overrides the file's, which is passed in as the fallback.
  armature.frameRate = number(a, "frameRate", fileFrameRate, at);
  if (armature.frameRate <= 0.f) fail(at, "frame rate must be positive");
  for (const char* unsupported : {"ik", "constraint"}) {
    if (member(a, unsupported)) fail(at, std::string("\"") + unsupported + "\" is not supported");
  }

  for (const Json& b : arrayOf(a, "bone", at)) {
    const Json& o = objectOf(b, at);
    BoneData bone;
    bone.name = text(o, "name", at, true);
    std::string boneAt = named(at, "bone", bone.name);
    if (armature.findBone(bone.name) >= 0) fail(boneAt, "defined twice");
    std::string parent = text(o, "parent", boneAt, false);
    if (!parent.empty()) {
      // Searches only the bones read so far, so a parent listed later, or the bone itself, is
      // refused. This rules out cycles and gives computeWorld the parents-first order it needs.
      bone.parent = armature.findBone(parent);
      if (bone.parent < 0) fail(boneAt, "parent '" + parent + "' is not defined before it");
    }
    for (const char* inherit : {"inheritTranslation", "inheritRotation", "inheritScale", "inheritReflection"}) {
      const Json* v = member(o, inherit);
      // Only an absent member or true passes, as computeWorld applies the whole parent matrix to
      // each child; any other value, 1 included, is an error.
      if (v && !(v->is_boolean() && v->get<bool>())) fail(boneAt, std::string("\"") + inherit + "\": false is not supported");
    }
    bone.transform = readTransform(o, boneAt);
    armature.bones.push_back(std::move(bone));
  }

  for (const Json& s : arrayOf(a, "slot", at)) {
    const Json& o = objectOf(s, at);
    SlotData slot;
    slot.name = text(o, "name", at, true);
    std::string slotAt = named(at, "slot", slot.name);
    if (armature.findSlot(slot.name) >= 0) fail(slotAt, "defined twice");
    std::string bone = text(o, "parent", slotAt, true);
    slot.bone = armature.findBone(bone);
    if (slot.bone < 0) fail(slotAt, "bone '" + bone + "' is not defined");
    // Cannot be range-checked yet, because the slot's displays arrive with the skin.
    slot.displayIndex = integer(o, "displayIndex", 0, slotAt);
    if (const Json* c = member(o, "color")) slot.color = readColor(objectOf(*c, slotAt + " color"), slotAt);
    if (std::string blend = text(o, "blendMode", slotAt, false); !blend.empty() && blend != "normal") {
      fail(slotAt, "blend mode \"" + blend + "\" is not supported");
    }
    armature.slots.push_back(std::move(slot));
  }

  readSkins(a, armature, at);
  // With the skin read, each setup index can be checked: a slot with two displays accepts -1, 0
  // and 1.
  for (const SlotData& slot : armature.slots) {
    if (slot.displayIndex < -1 || slot.displayIndex >= slot.displayPlaces()) {
      fail(named(at, "slot", slot.name), "display index " + std::to_string(slot.displayIndex) + " out of range");
    }
  }

  for (const Json& anim : arrayOf(a, "animation", at)) {
    // Read last, because timelines refer to bones, slots and display counts that must be complete.
    AnimationData animation = readAnimation(objectOf(anim, at), armature, at);
    if (armature.findAnimation(animation.name)) fail(named(at, "animation", animation.name), "defined twice");
    armature.animations.push_back(std::move(animation));
  }
  return armature;
}

template <typename T, typename Read>
fs::Result<T> readJson(std::string_view textIn, std::string_view source, Read read) {
  std::string name(source);
  codec::JsonError jsonError;
  auto json = codec::parseJson(textIn, &jsonError);
  if (!json) {
    return fs::Error{name + ": not valid JSON (byte " + std::to_string(jsonError.byte) + ": " + jsonError.reason + ")"};
  }
  try {
    // The reader's result must own its data, as the parsed document ends with this function.
    return read(objectOf(*json, "top level"));
  } catch (const FormatError& e) {
    // Must stand before the std::exception handler, which would otherwise catch FormatError too
    // and label it malformed. That second handler takes what else may be thrown, such as errors
    // from the JSON library.
    return fs::Error{name + ": " + e.what()};
  } catch (const std::exception& e) {
    return fs::Error{name + ": malformed (" + e.what() + ")"};
  }
}

}  // namespace

fs::Result<SkeletonData> parseSkeleton(std::string_view textIn, std::string_view source) {
  return readJson<SkeletonData>(textIn, source, [](const Json& top) {
    SkeletonData data;
    data.name = text(top, "name", "", false);
    // The default rate for armatures that give none of their own; 24 when the file gives none
    // either.
    float frameRate = number(top, "frameRate", 24.f, "");
    const Json& armatures = arrayOf(top, "armature", "");
    if (armatures.empty()) fail("", "no armature");
    for (const Json& a : armatures) {
      ArmatureData armature = readArmature(objectOf(a, "armature"), frameRate, "");
      // findArmature would return only the first of two equal names, so a duplicate is an error
      // rather than unreachable data.
      if (data.findArmature(armature.name)) fail("armature '" + armature.name + "'", "defined twice");
      data.armatures.push_back(std::move(armature));
    }
    return data;
  });
}

fs::Result<TextureAtlasData> parseTextureAtlas(std::string_view textIn, std::string_view source) {
  return readJson<TextureAtlasData>(textIn, source, [](const Json& top) {
    TextureAtlasData atlas;
    atlas.name = text(top, "name", "", false);
    atlas.imagePath = text(top, "imagePath", "", true);
    for (const Json& s : arrayOf(top, "SubTexture", "")) {
      const Json& o = objectOf(s, "SubTexture");
      SubTexture sub;
      sub.name = text(o, "name", "SubTexture", true);
      std::string at = "SubTexture '" + sub.name + "'";
      if (atlas.find(sub.name)) fail(at, "defined twice");
      // Absent, null and false all pass; true and anything that is not a boolean are refused.
      if (const Json* r = member(o, "rotated"); r && !(r->is_boolean() && !r->get<bool>())) {
        fail(at, "rotated pictures are not supported");
      }
      // The fallback of -1 lets one test catch both a missing size and one that is zero or
      // negative.
      float w = number(o, "width", -1.f, at), h = number(o, "height", -1.f, at);
      if (w <= 0.f || h <= 0.f) fail(at, "needs a positive width and height");
      sub.region = Rect{number(o, "x", 0.f, at), number(o, "y", 0.f, at), w, h};
      if (sub.region.origin.x < 0.f || sub.region.origin.y < 0.f) fail(at, "negative position");
      // The file gives the frame's corner relative to the region, so the sign flips: frameX -4
      // puts the region's pixels 4 to the right in the untrimmed picture.
      sub.trimOffset = Vec2{-number(o, "frameX", 0.f, at), -number(o, "frameY", 0.f, at)};
      // Without a frame size the picture counts as untrimmed and takes the region's own size.
      sub.frameSize = Size{number(o, "frameWidth", w, at), number(o, "frameHeight", h, at)};
      atlas.subTextures.push_back(std::move(sub));
    }
    return atlas;
  });
}

}  // namespace engine::skeleton
