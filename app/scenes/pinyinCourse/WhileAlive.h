#pragma once
// A callback that does nothing once its owner node is gone: for sound ends,
// animation ends and delayed calls that may come after a scene has left.
#include <functional>
#include <memory>

#include "engine/scene/Node.h"

inline std::function<void()> whileAlive(engine::Node& owner, std::function<void()> fn) {
  std::weak_ptr<engine::Node> self = owner.weak_from_this();
  return [self, fn = std::move(fn)] {
    if (fn && self.lock()) fn();
  };
}
