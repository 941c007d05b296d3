#pragma once
// Skeleton data by data name: each pair of files is read and parsed once and
// shared by every display built from it.
//
//   auto& f = skeleton::skeletonFactory();
//   f.loadData("anim/hero/hero_ske.json", "anim/hero/hero_tex.json", "hero");
//   auto hero = f.buildArmatureDisplay("hero", "hero");   // null: no such armature
//   hero->play("walk", 1);
//
// File names are resource keys, looked up through the engine's search paths;
// the atlas image is taken from the atlas file's folder.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/fs/Result.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/skeleton/SkeletonAssets.h"

namespace engine::skeleton {

class SkeletonFactory {
 public:
  // Reads the skeleton file, then the atlas file and its image. A data name
  // already loaded is kept as it is (the files are not read again). A missing
  // or malformed file gives an error naming it (also logged); nothing is
  // stored then.
  fs::Status loadData(std::string_view skeletonFile, std::string_view atlasFile, const std::string& dataName);
  // Starts decoding the atlas file's image on another thread (see
  // TextureCache::prefetch), for a loadData of it that is to come. Does
  // nothing for an atlas that cannot be read; loadData reports that.
  void prefetchPicture(std::string_view atlasFile);
  bool hasData(std::string_view dataName) const;
  // Null when not loaded.
  SkeletonAssetsPtr getData(std::string_view dataName) const;
  // A new display; null when the data name is not loaded or lacks the armature.
  ArmatureDisplayPtr buildArmatureDisplay(std::string_view armatureName, std::string_view dataName) const;
  // Forgets the data; displays built from it keep working.
  void removeData(std::string_view dataName);
  void removeAllData();

 private:
  std::unordered_map<std::string, SkeletonAssetsPtr> data_;
};

// The engine's shared factory.
SkeletonFactory& skeletonFactory();

}  // namespace engine::skeleton
