#pragma once
// One finger (or the mouse) on the screen, in design coordinates (world
// space of the scene).
#include "engine/base/Geometry.h"

namespace engine {

struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;

  Vec2 getDelta() const { return location - previousLocation; }
};

}  // namespace engine
