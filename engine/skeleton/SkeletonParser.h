#pragma once
// Readers of the skeleton file (NAME_ske.json) and the texture-atlas file
// (NAME_tex.json). Neither throws: a malformed file gives an Error whose
// message starts with `source` (the file's name) and says where and what.
#include <string_view>

#include "engine/fs/Result.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

fs::Result<SkeletonData> parseSkeleton(std::string_view text, std::string_view source);
fs::Result<TextureAtlasData> parseTextureAtlas(std::string_view text, std::string_view source);

}  // namespace engine::skeleton
