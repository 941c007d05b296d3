#pragma once
// What a walk-through player sees of the running app: the running scene and
// the open popups, each by the name it was opened under and its root node.
// The app implements it; the engine knows no screen names.
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace engine::testing {

struct OpenScreen {
  std::string name;
  Node* root = nullptr;
};

class OpenScreens {
 public:
  virtual ~OpenScreens() = default;
  // The open popups from the topmost down, then the running scene (absent
  // while none runs).
  virtual std::vector<OpenScreen> openScreens() const = 0;
};

}  // namespace engine::testing
