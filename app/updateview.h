#pragma once
// Loads a layout, stretches its widget named "root" over the window (the
// director's visible size, read at each call) with a layout pass, and keeps
// the widgets a caller names in the map XXChildren on the loaded node.
//
// A name that the layout lacks is logged and left out of the map; a layout
// without "root" is logged, left unstretched and still answered; a layout
// that fails to load is logged and answers null. A leading "res/" of the
// name is dropped, as the search paths are the resource roots.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace updateview {

inline constexpr const char* kChildrenProperty = "XXChildren";

// Widget name to widget (a descendant of the loaded node); "root" included
// when the layout has it.
using Children = std::map<std::string, engine::Node*>;

engine::NodePtr XXGetRoot(const std::string& name, const std::vector<std::string>& names, engine::Node* parent);

// The map XXGetRoot left on a node it loaded (empty for any other node).
Children XXChildren(const engine::Node& node);

}  // namespace updateview
