#pragma once
// Root of a displayed tree: sized to the director's visible size, anchored
// at its bottom-left corner at the origin.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  Scene();
  std::string_view className() const override { return "Scene"; }
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
