#pragma once
// The app's one entry to skeletal animation: loads each file pair once under
// a data name, builds displays, plays an animation with a callback at the
// display's next loop end, fills slots, and stops the displays built since
// the last scene change. Pairs of the shared animation folder ("armature/")
// are named relative to it ("win/win_ske.json"); others by their full
// resource path.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/ArmatureDisplay.h"

namespace SkeletonAnimMgr {

inline constexpr const char* kAnimationFolder = "armature/";

using DisplayPtr = engine::skeleton::ArmatureDisplayPtr;

struct DataFiles {
  std::string skeletonFile;
  std::string atlasFile;
  std::string dataName;
};

// A data name already loaded is skipped, whatever the files. False when the
// files could not be loaded (reported; the name stays unloaded).
bool loadData(const std::string& skeletonFile, const std::string& atlasFile, const std::string& dataName);
void loadDatas(const std::vector<DataFiles>& entries);
// Starts decoding the atlas's picture on another thread, for a loadData of
// these files that comes soon after.
void prefetchPicture(const std::string& atlasFile);
// Null, logged as a warning (and nothing recorded), when the data is not
// loaded or lacks the armature.
DisplayPtr buildArmatureDisplay(const std::string& armatureName, const std::string& dataName);
// onComplete runs once, at the display's next loop end, whatever it plays by
// then; playTimes 0 loops for ever. A missing animation is reported
// ("播放失败,没有动作:" and the name) and nothing new plays.
void playAnimation(const DisplayPtr& display, const std::string& animationName, std::function<void()> onComplete = {},
                   int playTimes = 1, float timeScale = 1.0f);
// Shows the node in the slot; a missing slot is reported
// ("------该动画不存在插槽:" and the name).
void setDisplay(const DisplayPtr& display, const std::string& slotName, engine::NodePtr node);
// Stops without a loop end; pending callbacks wait for a later one.
void stopAnimations(const DisplayPtr& display);
// Stops every display built since the last call, then forgets them.
void stopCurSceneAnimations();
// Shows the slot's display number `index` (-1: none); a missing slot is
// reported as by setDisplay, an index the slot lacks is reported too.
void updateDisplayByIndex(const DisplayPtr& display, const std::string& slotName, int index);

// Stops the displays built from the data, takes them off their parents,
// forgets them and unloads the data; the next loadData of the name reads
// the files again.
void removeData(const std::string& dataName);
// removeData for every loaded name.
void removeAllData();

// Forgets the loaded names and the displays; loaded data stays in the runtime.
void reset();

}  // namespace SkeletonAnimMgr
