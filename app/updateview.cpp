/*
 * Finds the wanted widgets once while loading and stores the map as a property of the loaded node,
 * from which XXChildren later hands back a copy. The map holds raw pointers, so an entry is usable
 * only while its widget is alive. The loaded node joins the parent before root is resized and laid
 * out.
 */
#include "app/updateview.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace updateview {
namespace {

constexpr std::string_view kResPrefix = "res/";

}  // namespace

engine::NodePtr XXGetRoot(const std::string& name, const std::vector<std::string>& names, engine::Node* parent) {
  const std::string layoutName = name.starts_with(kResPrefix) ? name.substr(kResPrefix.size()) : name;
  engine::layout::LoadResult loaded = engine::layout::loadLayout(layoutName);
  if (!loaded) {
    engine::log::error("XXGetRoot: " + loaded.error().describe());
    return nullptr;
  }
  Children children;
  engine::Node* root = loaded->find("root");
  if (root) {
    children["root"] = root;
  } else {
    engine::log::warn("XXGetRoot: " + layoutName + " has no widget named root; it is not stretched");
  }
  // Asking for "root" here as well just writes the same key a second time.
  for (const std::string& wanted : names) {
    if (engine::Node* node = loaded->find(wanted)) {
      children[wanted] = node;
    } else {
      engine::log::warn("XXGetRoot: " + layoutName + " has no widget named " + wanted);
    }
  }
  engine::NodePtr node = loaded->root();
  node->setProperty(kChildrenProperty, children);
  if (parent) parent->addChild(node);
  if (root) {
    root->setContentSize(engine::Director::instance().getVisibleSize());
    // The pass follows the resize so that it arranges children by the new size. A root that is no
    // Layout is resized only.
    if (auto* panel = dynamic_cast<engine::ui::Layout*>(root)) panel->doLayout();
  }
  return node;
}

Children XXChildren(const engine::Node& node) { return node.getPropertyOr<Children>(kChildrenProperty, {}); }

}  // namespace updateview
