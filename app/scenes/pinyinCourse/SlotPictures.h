#pragma once
// Pictures put into the slots of a template's skeletal displays. A picture
// that is missing is reported and its slot stays empty; a missing slot is
// reported by SkeletonAnimMgr. Neither stops the template.
#include <string>

#include "app/mgr/SkeletonAnimMgr.h"
#include "engine/ui/Widget.h"

// An image of the picture (a file or a sheet frame) in the display's slot.
void putPictureInSlot(const SkeletonAnimMgr::DisplayPtr& display, const std::string& slot,
                      const std::string& picture, engine::ui::ImageSource source);

// Loads the pair folder + stem + "/" + stem + "_ske.json" / "_tex.json" under
// the data name `stem`.
void loadSkeletonPair(const std::string& folder, const std::string& stem);
