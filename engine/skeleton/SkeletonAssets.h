#pragma once
// The loaded data of one skeleton pair: parsed once, shared by every display
// built from it (displays hold it, so unloading never pulls it from under one).
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/SpriteFrame.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

struct SkeletonAssets {
  std::string dataName;
  std::string skeletonFile;
  std::string atlasFile;
  SkeletonData skeleton;
  // Pictures by SubTexture name.
  std::unordered_map<std::string, SpriteFramePtr> frames;
};

using SkeletonAssetsPtr = std::shared_ptr<const SkeletonAssets>;

}  // namespace engine::skeleton
