/*
 * Keeps the skeleton factory's data and the displays built from it in step, by data name. Data has
 * to be in the factory before buildArmatureDisplay can use it. Each display built is recorded
 * twice, under its data name and under the current scene, so that either can stop it. The records
 * are weak pointers: they keep no display alive and have to be locked before use. removeData
 * closes the cycle, stopping and detaching the displays before it unloads their data.
 */
#include "app/mgr/SkeletonAnimMgr.h"

#include <map>
#include <memory>
#include <set>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/fs/SearchPaths.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace SkeletonAnimMgr {

namespace {

using WeakDisplay = std::weak_ptr<engine::skeleton::ArmatureDisplay>;

// `loaded` can hold fewer names than the factory, since reset empties it without unloading
// anything. Entries of displays that have died stay in the lists until the next removal or scene
// stop.
struct State {
  std::set<std::string> loaded;
  std::map<std::string, std::vector<WeakDisplay>> displaysByData;
  std::vector<WeakDisplay> currentScene;
};

State& state() {
  static State s;
  return s;
}

// A pair in the animation folder is named relative to it; other pairs by
// their path from the resource root.
std::string resourceKey(const std::string& file) {
  const std::string shared = kAnimationFolder + file;
  // The shared folder wins when a file exists in both places; a name that does not resolve there
  // is used unchanged.
  return engine::fs::searchPaths().resolve(shared) ? shared : file;
}

}  // namespace

bool loadData(const std::string& skeletonFile, const std::string& atlasFile, const std::string& dataName) {
  if (state().loaded.contains(dataName)) return true;
  auto status =
      engine::skeleton::skeletonFactory().loadData(resourceKey(skeletonFile), resourceKey(atlasFile), dataName);
  if (!status) {
    engine::reportError("skeleton data " + dataName + ": " + status.error(), "SkeletonAnimMgr");
    return false;
  }
  // Recorded only after success, so a failed load is tried again at the next call.
  state().loaded.insert(dataName);
  return true;
}

void prefetchPicture(const std::string& atlasFile) {
  // Goes through resourceKey like loadData, so both name the same file to the factory.
  engine::skeleton::skeletonFactory().prefetchPicture(resourceKey(atlasFile));
}

void loadDatas(const std::vector<DataFiles>& entries) {
  // The results are ignored: a pair that fails is reported by loadData and the rest still load.
  for (const auto& entry : entries) loadData(entry.skeletonFile, entry.atlasFile, entry.dataName);
}

DisplayPtr buildArmatureDisplay(const std::string& armatureName, const std::string& dataName) {
  auto& factory = engine::skeleton::skeletonFactory();
  auto display = factory.buildArmatureDisplay(armatureName, dataName);
  if (!display) {
    const char* why = factory.hasData(dataName) ? " has no armature " : " is not loaded for armature ";
    engine::log::warn("skeleton data " + dataName + why + armatureName);
    return nullptr;
  }
  state().displaysByData[dataName].push_back(display);
  state().currentScene.push_back(display);
  return display;
}

void playAnimation(const DisplayPtr& display, const std::string& animationName, std::function<void()> onComplete,
                   int playTimes, float timeScale) {
  if (!display) return;
  // Registered before the animation is looked up, so with a missing animation the callback stays
  // pending and runs at the display's next loop end.
  if (onComplete) {
    // The listener belongs to the display, so the raw pointer is valid
    // whenever it runs; it removes itself once its callback has run.
    auto id = std::make_shared<int>(0);
    // The id is known only once addLoopEndListener returns, so the listener reads it through the
    // shared int. Capturing the display's shared pointer instead would make the display own itself
    // through its listener and never be freed.
    auto* target = display.get();
    *id = display->addLoopEndListener([id, target, callback = std::move(onComplete)](const std::string&) {
      target->removeListener(*id);
      callback();
    });
  }
  if (!display->hasAnimation(animationName)) {
    engine::reportError("播放失败,没有动作:" + animationName, "SkeletonAnimMgr");
    return;
  }
  display->setTimeScale(timeScale);
  // A negative count is passed on as 0, which loops for ever.
  display->play(animationName, playTimes < 0 ? 0 : playTimes);
}

void setDisplay(const DisplayPtr& display, const std::string& slotName, engine::NodePtr node) {
  if (!display) return;
  if (!display->setSlotDisplay(slotName, std::move(node))) {
    engine::reportError("------该动画不存在插槽:" + slotName, "SkeletonAnimMgr");
  }
}

void stopAnimations(const DisplayPtr& display) {
  if (display) display->stop();
}

void stopCurSceneAnimations() {
  // Taken first: stopping must not see displays built meanwhile.
  auto displays = std::move(state().currentScene);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. The displays stay
  // listed in displaysByData, so removeData can still find them.
  state().currentScene.clear();
  for (const auto& weak : displays) {
    if (auto display = weak.lock()) display->stop();
  }
}

void updateDisplayByIndex(const DisplayPtr& display, const std::string& slotName, int index) {
  if (!display) return;
  // Asked first so that a missing slot and a missing index get different reports.
  if (!display->hasSlot(slotName)) {
    engine::reportError("------该动画不存在插槽:" + slotName, "SkeletonAnimMgr");
    return;
  }
  if (!display->setSlotDisplayIndex(slotName, index)) {
    engine::reportError("slot " + slotName + " has no display " + std::to_string(index), "SkeletonAnimMgr");
  }
}

void removeData(const std::string& dataName) {
  auto& s = state();
  // The entry leaves the map before its displays are stopped and detached, so the loop works on a
  // list that nothing else can change.
  if (auto built = s.displaysByData.extract(dataName)) {
    for (const auto& weak : built.mapped()) {
      if (auto display = weak.lock()) {
        display->stop();
        display->removeFromParent();
      }
    }
  }
  std::erase_if(s.currentScene, [&dataName](const WeakDisplay& weak) {
    const auto display = weak.lock();
    return !display || display->getDataName() == dataName;
  });
  // Without this the next loadData of the name would return true at once although the data is
  // gone.
  s.loaded.erase(dataName);
  engine::skeleton::skeletonFactory().removeData(dataName);
}

void removeAllData() {
  // A copy, because removeData erases from `loaded` and displaysByData while the names are being
  // walked.
  std::set<std::string> names = state().loaded;
  // After a reset, displays can be built from data the factory still holds; their names are in
  // displaysByData but not in `loaded`.
  for (const auto& entry : state().displaysByData) names.insert(entry.first);
  for (const auto& name : names) removeData(name);
  // Data loaded before a reload of the managers goes too.
  engine::skeleton::skeletonFactory().removeAllData();
}

void reset() { state() = State{}; }

}  // namespace SkeletonAnimMgr
