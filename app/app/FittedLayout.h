#pragma once
// A layout put on stage under its owner, the way scenes and popups use it.
#include <string>

#include "app/app/LayoutFields.h"

// Loads the layout "NAME", adds it to `owner` anchored and placed at the
// centre of the visible screen, binds its named nodes into `fields` and fits
// the alignment panels among them. Returns the layout's root.
engine::NodePtr attachFittedLayout(engine::Node& owner, const std::string& layoutName, LayoutFields& fields);
// Puts a layout root at the centre of the visible screen (again, after the
// screen was fitted anew).
void centreFittedLayout(engine::Node& root);
