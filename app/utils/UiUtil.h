#pragma once
// The UI utility set for scene code: hit tests, touch helpers, ready-made
// widgets and labels, colour effects, tree-wide fades and pausing, scrolling
// and per-node task queues.
#include "app/utils/UiUtilEffects.h"
#include "app/utils/UiUtilHitTests.h"
#include "app/utils/UiUtilTaskQueue.h"
#include "app/utils/UiUtilTouch.h"
#include "app/utils/UiUtilTrees.h"
#include "app/utils/UiUtilWidgets.h"
