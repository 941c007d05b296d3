#pragma once
// Every action of the engine.
#include "engine/scene/Action.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Easing.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
