#pragma once
// Reads layout files (NAME.layout.json, see README.md beside this file) into
// widget trees.
//
//   auto result = engine::layout::loadLayout("screens/Dialog");
//   if (!result) throw std::runtime_error(result.error().describe());
//   scene->addChild(result->root());
//   auto* ok = result->findAs<engine::ui::Button>("Button_ok");
//
// A file that cannot be found or read, bad JSON, an unknown type or
// property, a bad value, a missing picture or sheet gives an error naming
// the file and the node path; nothing is thrown and nothing half-built is
// returned. The caller decides whether to raise.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::layout {

struct LayoutError {
  std::string file;      // the file as named ("screens/Dialog.layout.json")
  std::string nodePath;  // names from the root, "[i]" for unnamed nodes; empty: the file itself
  std::string message;
  // "screens/Dialog.layout.json: node Panel_root/Button_ok: ..."
  std::string describe() const;
};

class LoadedLayout {
 public:
  LoadedLayout(ui::WidgetPtr root, std::vector<Node*> named, std::vector<std::string> sheets, std::string file);

  const ui::WidgetPtr& root() const { return root_; }
  // Depth first, parent before children, in file order: the first node of
  // that name (the root included), or null.
  Node* find(std::string_view name) const;
  template <typename T>
  T* findAs(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  // Every node with a name, in that same order. The pointers stay valid
  // while the nodes are in the tree.
  const std::vector<Node*>& namedNodes() const { return named_; }
  // The sprite sheets the file named (loaded into the sprite-frame cache).
  const std::vector<std::string>& sheets() const { return sheets_; }
  const std::string& file() const { return file_; }

 private:
  ui::WidgetPtr root_;
  std::vector<Node*> named_;
  std::vector<std::string> sheets_;
  std::string file_;
};

class LoadResult {
 public:
  LoadResult(LoadedLayout layout) : layout_(std::move(layout)) {}
  LoadResult(LayoutError error) : error_(std::move(error)) {}

  bool ok() const { return layout_.has_value(); }
  explicit operator bool() const { return ok(); }
  const LayoutError& error() const { return error_; }
  // Only valid when ok().
  LoadedLayout& value() { return *layout_; }
  const LoadedLayout& value() const { return *layout_; }
  LoadedLayout* operator->() { return &*layout_; }
  const LoadedLayout* operator->() const { return &*layout_; }

 private:
  std::optional<LoadedLayout> layout_;
  LayoutError error_;
};

inline constexpr std::string_view kLayoutExtension = ".layout.json";

// The layout named by its path without extension ("screens/Dialog"),
// through the engine's search paths. A name that already ends in
// ".layout.json" is taken as it is.
LoadResult loadLayout(std::string_view name);
// A layout from its text; `file` names it in errors.
LoadResult parseLayout(std::string_view text, std::string_view file);

}  // namespace engine::layout
