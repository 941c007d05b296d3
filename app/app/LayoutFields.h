#pragma once
// The named nodes of the layouts a scene or popup loaded, reachable by name.
// Binding walks depth first, parent before children, in child order; a later
// node of a name replaces an earlier one, and a second layout's nodes replace
// same-named ones of the first. The root itself is not bound.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

class LayoutFields {
 public:
  void bindDescendants(engine::Node& node);
  // Remembered for error messages.
  void noteLayout(const std::string& layoutName) { layouts_.push_back(layoutName); }

  engine::Node* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }

  // The node of that name as a T. A missing name, or a node of another kind,
  // is an error naming the layouts.
  template <typename T = engine::Node>
  T* field(std::string_view name) const {
    engine::Node* node = find(name);
    if (!node) throw std::runtime_error(missingMessage(name));
    T* typed = dynamic_cast<T*>(node);
    if (!typed) throw std::runtime_error(wrongKindMessage(name, node->className()));
    return typed;
  }

  // "view/DialogLayer" or "a, b"; "(no layout)" before any load.
  std::string layoutNames() const;

 private:
  std::string missingMessage(std::string_view name) const;
  std::string wrongKindMessage(std::string_view name, std::string_view kind) const;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, engine::NodePtr, Hash, std::equal_to<>> fields_;
  std::vector<std::string> layouts_;
};

// Builds the node tree of the layout "NAME" (the file NAME.layout.json found
// through the search paths). A file that cannot be loaded is an error naming
// the layout and the reason.
engine::NodePtr loadLayoutTree(const std::string& layoutName);
