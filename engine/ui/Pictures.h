#pragma once
// Pictures of widgets by name: a file through the search paths, or a frame
// of a sprite sheet already loaded into the sprite-frame cache.
#include <string_view>

#include "engine/render/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

// Null (after the loader logged why) when the picture is missing.
SpriteFramePtr findPicture(std::string_view name, ImageSource source);
// Without loading or logging.
bool pictureExists(std::string_view name, ImageSource source);
// Gives the nine-slice node the picture; false when it is missing.
bool loadPicture(Scale9Sprite& node, std::string_view name, ImageSource source);

}  // namespace engine::ui
