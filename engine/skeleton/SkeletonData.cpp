/*
 * Finds skeleton and atlas entries by name through one shared linear search, whose -1 the pointer
 * lookups turn into null.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

namespace {

template <typename List>
int indexByName(const List& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The first of several equal names wins, so a later duplicate could not be reached by name.
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

const AnimationData* ArmatureData::findAnimation(std::string_view animation) const {
  int i = indexByName(animations, animation);
  // Points into the vector itself, so adding animations afterwards can leave the pointer dangling.
  return i < 0 ? nullptr : &animations[static_cast<std::size_t>(i)];
}

int ArmatureData::findBone(std::string_view bone) const { return indexByName(bones, bone); }

int ArmatureData::findSlot(std::string_view slot) const { return indexByName(slots, slot); }

const ArmatureData* SkeletonData::findArmature(std::string_view armature) const {
  int i = indexByName(armatures, armature);
  return i < 0 ? nullptr : &armatures[static_cast<std::size_t>(i)];
}

const SubTexture* TextureAtlasData::find(std::string_view texture) const {
  int i = indexByName(subTextures, texture);
  return i < 0 ? nullptr : &subTextures[static_cast<std::size_t>(i)];
}

}  // namespace engine::skeleton
