#pragma once
// Sprite frames by name, from sprite sheets in the JSON-hash atlas format:
//
//   { "frames": { "name.png": { "frame": {"x":0,"y":0,"w":32,"h":32},
//                               "rotated": false, "trimmed": true,
//                               "spriteSourceSize": {"x":2,"y":3,"w":32,"h":32},
//                               "sourceSize": {"w":36,"h":38} }, ... },
//     "meta": { "image": "sheet.png" } }
//
// "frame" gives the picture's upright size; a rotated picture is stored
// turned 90 degrees clockwise. meta.image is relative to the json file.
// A sheet is named by its path without extension: "ui/common" reads
// ui/common.json and the image it names (a name ending in ".json" works too).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  // Loads a sheet once; false after logging a clear error (missing file,
  // malformed JSON, missing image, frame outside the image).
  bool addSpriteFramesWithFile(std::string_view sheet);
  // The same with an explicit image path instead of meta.image.
  bool addSpriteFramesWithFile(std::string_view sheet, std::string_view imagePath);
  bool isSheetLoaded(std::string_view sheet) const;
  void removeSpriteFramesFromFile(std::string_view sheet);

  void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
  // Null when no loaded sheet has that frame.
  SpriteFramePtr getSpriteFrameByName(std::string_view name) const;
  // The same, logging an error when there is none.
  SpriteFramePtr findOrReport(std::string_view name) const;
  // Frees frames that nobody else holds.
  std::size_t removeUnusedSpriteFrames();
  void removeAll();
  std::size_t size() const { return frames_.size(); }

 private:
  std::unordered_map<std::string, SpriteFramePtr> frames_;
  // Sheet name -> its frame names.
  std::unordered_map<std::string, std::vector<std::string>> sheets_;
};

SpriteFrameCache& spriteFrameCache();

// The sheet name a path stands for: the path without a ".json" extension.
std::string sheetNameOf(std::string_view path);

}  // namespace engine
