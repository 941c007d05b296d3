/*
 * Turns a picture name into a sprite frame, either looked up in the frame cache or made from a
 * whole texture, and tests for or applies such a picture. An empty name counts as missing.
 */
#include "engine/ui/Pictures.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine::ui {

SpriteFramePtr findPicture(std::string_view name, ImageSource source) {
  if (name.empty()) return nullptr;
  if (source == ImageSource::Frame) return spriteFrameCache().findOrReport(name);
  TexturePtr texture = textureCache().addImage(name);
  return texture ? SpriteFrame::create(std::move(texture)) : nullptr;
}

bool pictureExists(std::string_view name, ImageSource source) {
  if (name.empty()) return false;
  if (source == ImageSource::Frame) return spriteFrameCache().getSpriteFrameByName(name) != nullptr;
  // Only the path is resolved and no texture is requested, so a file that cannot be read as an
  // image still counts as present.
  return !resolveResourcePath(name).empty();
}

bool loadPicture(Scale9Sprite& node, std::string_view name, ImageSource source) {
  SpriteFramePtr frame = findPicture(name, source);
  // On failure the node keeps the frame it had.
  if (!frame) return false;
  node.setSpriteFrame(std::move(frame));
  return true;
}

}  // namespace engine::ui
