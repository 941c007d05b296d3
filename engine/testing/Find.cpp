/*
 * Looks up nodes below a root, either by one name at any depth or step by step along a path of
 * child names. The root's own name is not compared.
 */
#include "engine/testing/Harness.h"

namespace engine::testing {

Node* findByName(Node* root, std::string_view name) {
  if (!root) return nullptr;
  for (const auto& child : root->getChildren()) {
    if (child->getName() == name) return child.get();
    if (Node* hit = findByName(child.get(), name)) return hit;
  }
  return nullptr;
}

Node* findByPath(Node* root, std::string_view path) {
  Node* node = root;
  while (node && !path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/panel//button" works like "panel/button" and an empty path
    // gives the root itself. A missing child makes node null, which ends the loop.
    if (!part.empty()) node = node->getChildByName(part);
  }
  return node;
}

}  // namespace engine::testing
