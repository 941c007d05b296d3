/*
 * Loads skeleton and atlas pairs into shared assets and hands out displays built on them. loadData
 * fills a fresh SkeletonAssets through load, which parses the skeleton, then the atlas, cuts the
 * atlas image into sprite frames and finally checks that each picture named by a slot exists. Only
 * a fully loaded object enters the map, where it is read-only and kept alive by whoever shares it.
 */
#include "engine/skeleton/SkeletonFactory.h"

#include "engine/base/Log.h"
#include "engine/fs/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonParser.h"

namespace engine::skeleton {

namespace {

// Reports a key that resolves to no path apart from a file that resolves but fails to read; kind
// only words the message.
fs::Result<std::string> readResource(std::string_view key, const char* kind) {
  const std::string full = resolveResourcePath(key);
  if (full.empty()) return fs::Error{std::string(kind) + " not found: " + std::string(key)};
  auto text = fs::readFile(full);
  if (!text) return fs::Error{std::string(kind) + " " + std::string(key) + ": " + text.error()};
  return text;
}

// Keeps the trailing slash so a file name can be appended directly: "anim/hero/hero_tex.json"
// gives "anim/hero/", and a key without a slash gives an empty folder.
std::string folderOf(std::string_view key) {
  auto slash = key.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(key.substr(0, slash + 1));
}

// Pictures of the atlas, checked against its image.
fs::Status loadFrames(const TextureAtlasData& atlas, std::string_view atlasFile, SkeletonAssets& assets) {
  std::string image = folderOf(atlasFile) + atlas.imagePath;
  // Checked before decoding, so that a missing image and an unreadable one give different errors.
  if (resolveResourcePath(image).empty()) {
    return fs::Error{std::string(atlasFile) + ": image not found: " + image};
  }
  TexturePtr texture = textureCache().addImage(image);
  if (!texture) return fs::Error{std::string(atlasFile) + ": image cannot be read: " + image};
  Rect bounds{0.f, 0.f, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())};
  for (const SubTexture& sub : atlas.subTextures) {
    // Only the right and bottom edges need checking here, since parseTextureAtlas has already
    // refused negative positions and sizes that are not positive.
    if (sub.region.getMaxX() > bounds.getMaxX() || sub.region.getMaxY() > bounds.getMaxY()) {
      return fs::Error{std::string(atlasFile) + ": SubTexture '" + sub.name + "' lies outside " + image};
    }
    assets.frames[sub.name] = SpriteFrame::create(texture, sub.region, false, sub.trimOffset, sub.frameSize);
  }
  return {};
}

// Every picture the skeleton names must be in the atlas.
fs::Status checkPictures(const SkeletonAssets& assets) {
  for (const ArmatureData& armature : assets.skeleton.armatures) {
    for (const SlotData& slot : armature.slots) {
      for (const DisplayData& display : slot.displays) {
        if (!assets.frames.count(display.texture)) {
          return fs::Error{assets.skeletonFile + ": armature '" + armature.name + "' slot '" + slot.name +
                           "': picture '" + display.texture + "' is not in " + assets.atlasFile};
        }
      }
    }
  }
  return {};
}

fs::Status load(std::string_view skeletonFile, std::string_view atlasFile, SkeletonAssets& assets) {
  auto skeletonText = readResource(skeletonFile, "skeleton file");
  if (!skeletonText) return fs::Error{skeletonText.error()};
  auto skeleton = parseSkeleton(*skeletonText, skeletonFile);
  if (!skeleton) return fs::Error{skeleton.error()};
  assets.skeleton = std::move(*skeleton);

  auto atlasText = readResource(atlasFile, "texture atlas");
  if (!atlasText) return fs::Error{atlasText.error()};
  auto atlas = parseTextureAtlas(*atlasText, atlasFile);
  if (!atlas) return fs::Error{atlas.error()};
  if (auto frames = loadFrames(*atlas, atlasFile, assets); !frames) return frames;
  // Must come last: it compares the skeleton's displays with the frames that loadFrames has just
  // filled.
  return checkPictures(assets);
}

}  // namespace

fs::Status SkeletonFactory::loadData(std::string_view skeletonFile, std::string_view atlasFile,
                                     const std::string& dataName) {
  // Only the data name is compared, so loading other files under a name in use succeeds and keeps
  // the old data. Call removeData first to replace it.
  if (hasData(dataName)) return {};
  auto assets = std::make_shared<SkeletonAssets>();
  assets->dataName = dataName;
  assets->skeletonFile = skeletonFile;
  assets->atlasFile = atlasFile;
  fs::Status status = load(skeletonFile, atlasFile, *assets);
  if (!status) {
    log::error("skeleton data '" + dataName + "': " + status.error());
    return status;
  }
  // Reached only on success, so a failed load leaves no half-filled entry and the same name can be
  // tried again.
  data_[dataName] = std::move(assets);
  return {};
}

void SkeletonFactory::prefetchPicture(std::string_view atlasFile) {
  auto text = readResource(atlasFile, "atlas file");
  if (!text) return;
  auto atlas = parseTextureAtlas(*text, atlasFile);
  // Builds the image key just as loadFrames does, so that the later addImage asks for the same
  // picture; a parse error is dropped here.
  if (atlas) textureCache().prefetch(folderOf(atlasFile) + atlas->imagePath);
}

bool SkeletonFactory::hasData(std::string_view dataName) const { return data_.count(std::string(dataName)) != 0; }

SkeletonAssetsPtr SkeletonFactory::getData(std::string_view dataName) const {
  auto it = data_.find(std::string(dataName));
  return it == data_.end() ? nullptr : it->second;
}

ArmatureDisplayPtr SkeletonFactory::buildArmatureDisplay(std::string_view armatureName,
                                                         std::string_view dataName) const {
  return ArmatureDisplay::create(getData(dataName), armatureName);
}

// Drops only the map's share of the assets; they are freed when the last other holder lets go. An
// unknown name does nothing.
void SkeletonFactory::removeData(std::string_view dataName) { data_.erase(std::string(dataName)); }

void SkeletonFactory::removeAllData() { data_.clear(); }

SkeletonFactory& skeletonFactory() {
  // Created on the first call, and the language makes that first initialisation happen once even
  // with several threads; the map itself has no lock.
  static SkeletonFactory factory;
  return factory;
}

}  // namespace engine::skeleton
