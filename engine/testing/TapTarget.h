#pragma once
// Where a walk-through taps a node by name.
//
// Visible: the node and its ancestors are shown, and its centre lies on the
// screen and inside every clipping ancestor (a clipping panel or scroll view,
// a clipping node's stencil; inverted stencils the other way round).
// Touchable: the node, or a shown node inside it, is an enabled widget (its
// ancestor widgets enabled too) that takes touches and contains the centre.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/testing/OpenScreens.h"

namespace engine::testing {

// The centre (design coordinates) of the first visible, touchable node of
// that name, searched from the topmost screen down, each depth first in
// child order; a screen's search leaves out the roots of the other screens
// (popups opened on a scene are its children).
std::optional<Vec2> findTapTarget(const std::vector<OpenScreen>& screens, std::string_view name);

// The two rules, for one node and a world point.
bool isShownOnScreen(const Node& node, Vec2 worldPoint);
bool isTouchableAt(const Node& node, Vec2 worldPoint);

}  // namespace engine::testing
