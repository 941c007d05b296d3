/*
 * Keeps a name-to-node map over loaded layouts and builds the error texts for failed look-ups. A
 * caller loads a tree with loadLayoutTree, notes its name and binds it; find and field then answer
 * from the map without walking the tree.
 */
#include "app/app/LayoutFields.h"

#include "engine/layout/LayoutReader.h"

void LayoutFields::bindDescendants(engine::Node& node) {
  for (const engine::NodePtr& child : node.getChildren()) {
    // The map shares ownership, so a bound node stays alive while its entry does, even after it
    // leaves the tree. Unnamed nodes are skipped, but their children are still visited.
    if (!child->getName().empty()) fields_[child->getName()] = child;
    bindDescendants(*child);
  }
}

engine::Node* LayoutFields::find(std::string_view name) const {
  // The transparent hash lets a string_view be looked up without building a std::string.
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second.get();
}

std::string LayoutFields::layoutNames() const {
  if (layouts_.empty()) return "(no layout)";
  std::string names;
  for (const auto& layout : layouts_) names += (names.empty() ? "" : ", ") + layout;
  return names;
}

std::string LayoutFields::missingMessage(std::string_view name) const {
  return "layout " + layoutNames() + " has no node named \"" + std::string(name) + "\"";
}

std::string LayoutFields::wrongKindMessage(std::string_view name, std::string_view kind) const {
  return "node \"" + std::string(name) + "\" of layout " + layoutNames() + " is a " + std::string(kind) +
         ", not the kind asked for";
}

engine::NodePtr loadLayoutTree(const std::string& layoutName) {
  auto result = engine::layout::loadLayout(layoutName);
  if (!result) throw std::runtime_error("cannot load layout " + layoutName + ": " + result.error().describe());
  return result->root();
}
