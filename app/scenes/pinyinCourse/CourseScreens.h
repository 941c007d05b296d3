#pragma once
// The lesson runner's own screens: the result popup.
#include "app/app/SceneRegistry.h"

void registerCourseScreens();
