/*
 * Plays music and effects through the engine and keeps its own list of started effects, which
 * decides whether a path may start again and whose callback is still due. playEffect adds an entry
 * and makes sure one repeating poll is scheduled; the poll runs the callbacks of ended effects,
 * removes them and unschedules itself once the list is empty. Stopping clears the list, which is
 * how callbacks are cancelled. Without an audio engine the effects are still tracked, so their
 * callbacks run.
 */
#include "app/mgr/AudioMgr.h"

#include <algorithm>
#include <vector>

#include "app/app/Services.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/fs/SearchPaths.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace AudioMgr {

namespace {

constexpr const char* kPollKey = "AudioMgr.poll";
constexpr float kPollInterval = 0.1f;

struct Effect {
  // Identifies one start of a sound. The path cannot do that, as the same file may be started
  // again after the list is cleared.
  unsigned long long serial;
  std::string path;
  engine::SoundId id;  // 0: nothing plays (the file could not be loaded)
  std::function<void()> onEnd;
};

struct State {
  std::vector<Effect> tracked;
  unsigned long long nextSerial = 1;
  float musicVolume = 1.0f;
  // Kept so that reset can remove them before registering new ones.
  std::vector<engine::CustomListenerPtr> hostListeners;
};

State& state() {
  static State s;
  return s;
}

// May be null, so callers test it before use.
engine::AudioEngine* audio() { return services().audio; }

engine::Scheduler& scheduler() { return engine::Director::instance().getScheduler(); }

bool tracked(const std::string& path) {
  const auto& list = state().tracked;
  return std::any_of(list.begin(), list.end(), [&path](const Effect& e) { return e.path == path; });
}

float volumeFromSetting() { return PlayerInfoMgr::getBgsoundState() ? 1.0f : 0.0f; }

void poll();

void startPoll() {
  // Keeps a single poll running however many effects are started.
  if (!scheduler().isScheduled(kPollKey, nullptr)) {
    scheduler().schedule([](float) { poll(); }, nullptr, kPollInterval, engine::Scheduler::kRepeatForever, 0.f,
                         kPollKey);
  }
}

bool hasEnded(const Effect& effect) {
  // Id 0 and a missing engine count as ended, so such an entry gets its callback at the next poll.
  return effect.id == 0 || !audio() || !audio()->isEffectPlaying(effect.id);
}

void poll() {
  // Serials of the effects tracked now: effects started by a callback wait
  // for a later poll, and effects dropped by a callback are skipped.
  std::vector<unsigned long long> serials;
  for (const auto& effect : state().tracked) serials.push_back(effect.serial);
  for (auto serial : serials) {
    auto& list = state().tracked;
    auto it = std::find_if(list.begin(), list.end(), [serial](const Effect& e) { return e.serial == serial; });
    if (it == list.end() || !hasEnded(*it)) continue;
    // The effect stays tracked while its callback runs, so the callback sees
    // its own file as playing and cannot start it again.
    auto onEnd = std::move(it->onEnd);
    // The callback may add to or clear the list, which makes the iterator unusable, so the entry
    // is searched again by serial. If the callback of serial 7 clears the list and starts the same
    // file as serial 8, the search for 7 finds nothing and 8 stays.
    if (onEnd) onEnd();
    auto& after = state().tracked;
    auto done = std::find_if(after.begin(), after.end(), [serial](const Effect& e) { return e.serial == serial; });
    if (done != after.end()) after.erase(done);
  }
  if (state().tracked.empty()) scheduler().unschedule(kPollKey, nullptr);
}

// The file's full path, loaded into the cache; empty when it cannot be loaded.
std::string loaded(const std::string& path) {
  const std::string full = engine::fs::searchPaths().fullPathFor(path);
  if (full.empty()) {
    engine::log::error("AudioMgr: sound not found: " + path);
    return {};
  }
  if (!audio()->isCached(full) && !audio()->preload(full)) {
    engine::log::error("AudioMgr: sound cannot be loaded: " + path);
    return {};
  }
  return full;
}

void track(const std::string& path, engine::SoundId id, std::function<void()> onEnd) {
  state().tracked.push_back(Effect{state().nextSerial++, path, id, std::move(onEnd)});
  startPoll();
}

void applyMusicVolume(float volume) {
  // The clamped value is stored even without an engine, so getBGMVolume still reports it: 1.4 is
  // kept as 1.
  state().musicVolume = std::clamp(volume, 0.0f, 1.0f);
  if (audio()) audio()->setMusicVolume(state().musicVolume);
}

}  // namespace

void playBGM(const std::string& path, bool isLoop, bool beSync) {
  if (!audio()) return;
  const std::string full = engine::fs::searchPaths().fullPathFor(path);
  if (full.empty()) {
    engine::log::error("AudioMgr: music not found: " + path);
    return;
  }
  // The music already playing and its volume stay as they are in this case.
  if (!beSync && !audio()->isCached(full)) return;
  audio()->playMusic(full, isLoop);
  applyMusicVolume(volumeFromSetting());
}

void stopBGM() {
  if (audio()) audio()->stopMusic();
}

void playEffect(const std::string& path, std::function<void()> onEnd, bool isLoop, bool beSync) {
  if (tracked(path)) return;
  if (!audio()) {
    // Silent build: the chain still goes on.
    track(path, 0, std::move(onEnd));
    return;
  }
  const std::string known = engine::fs::searchPaths().fullPathFor(path);
  // The request is dropped without tracking, so its onEnd does not run either.
  if (!beSync && (known.empty() || !audio()->isCached(known))) return;
  const std::string full = loaded(path);
  if (full.empty()) {
    track(path, 0, std::move(onEnd));
    return;
  }
  track(path, audio()->playEffect(full, isLoop, 1.0f, nullptr), std::move(onEnd));
}

void stopEffect() {
  // Clearing the list cancels the callbacks; a poll still scheduled finds it empty and unschedules
  // itself.
  state().tracked.clear();
  if (audio()) audio()->stopAllEffects();
}

void stopAll() {
  state().tracked.clear();
  if (audio()) audio()->stopAll();
}

void resetSyncEffect() {
  // A sound that still plays is no longer known here, so the same path can be started again over
  // it.
  state().tracked.clear();
  if (audio()) audio()->uncacheAll();
}

// Stays true after the sound has ended until the poll removes the entry, normally within 0.1 s.
bool isPlaying(const std::string& path) { return tracked(path); }

void setBGMVolume(float volume) { applyMusicVolume(volume); }

float getBGMVolume() { return state().musicVolume; }

void setEffectVolume(float volume) {
  if (audio()) audio()->setEffectsVolume(std::clamp(volume, 0.0f, 1.0f));
}

void pauseAll() {
  if (audio()) audio()->pauseAll();
}

void resumeAll() {
  if (audio()) audio()->resumeAll();
}

void loadFile(const std::string& path, const std::function<void(const std::string& path, bool loaded)>& onLoaded) {
  // A failed load is logged inside loaded, so only the missing engine is logged here. The callback
  // runs before loadFile returns.
  const bool ok = audio() && !loaded(path).empty();
  if (!audio()) engine::log::error("AudioMgr: no audio to load " + path);
  if (onLoaded) onLoaded(path, ok);
}

void unloadAllFile() {
  if (audio()) audio()->uncacheAll();
}

void reset() {
  auto& s = state();
  s.tracked.clear();
  auto& dispatcher = engine::EventDispatcher::instance();
  // Removing the old listeners first keeps repeated resets from handling one event twice.
  for (const auto& listener : s.hostListeners) dispatcher.removeListener(listener);
  // Stopping only mutes the music. Resuming reads the player's setting, not the earlier volume:
  // after setBGMVolume(0.3), a stop and a resume give 1 when the setting is on.
  s.hostListeners = {
      dispatcher.addCustomListener(kStopMusicEvent, [](const engine::CustomEvent&) { applyMusicVolume(0.0f); }),
      dispatcher.addCustomListener(kResumeMusicEvent,
                                   [](const engine::CustomEvent&) { applyMusicVolume(volumeFromSetting()); }),
  };
}

}  // namespace AudioMgr
