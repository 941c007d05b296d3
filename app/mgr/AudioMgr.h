#pragma once
// Background music and sound effects over the engine's audio. An effect may
// carry an end callback, run once by a 0.1 s poll after its sound has ended;
// an effect whose file still plays is not started again; resetSyncEffect
// forgets the running effects (their callbacks never run) and the loaded
// data; the music volume follows the player's music setting. Paths are
// resource keys ("sound/clickBtn.ogg"), found through the search paths.
#include <functional>
#include <string>

namespace AudioMgr {

inline constexpr const char* kStopMusicEvent = "APP_STOP_BGSOUND_EVENT";
inline constexpr const char* kResumeMusicEvent = "APP_RESUME_BGSOUND_EVENT";

// Starts the music from its beginning (replacing what plays, also the same
// file), then sets the music volume from the music setting. Without beSync a
// file that is not loaded yet is not played.
void playBGM(const std::string& path, bool isLoop = true, bool beSync = true);
void stopBGM();
// Nothing happens while an effect of that path is tracked (this onEnd is then
// lost). A file that cannot be loaded is reported and its onEnd runs at the
// next poll, so no chain waits for ever.
void playEffect(const std::string& path, std::function<void()> onEnd = {}, bool isLoop = false,
                bool beSync = true);
// Stops every effect; no onEnd runs. The music goes on.
void stopEffect();
// Stops the music and every effect; no onEnd runs.
void stopAll();
// Forgets the tracked effects without stopping them and empties the cache.
void resetSyncEffect();
bool isPlaying(const std::string& path);
void setBGMVolume(float volume);
float getBGMVolume();
void setEffectVolume(float volume);
void pauseAll();
void resumeAll();
// Loads the file into the cache, then calls back with the path and whether
// it could be loaded (reported when not).
void loadFile(const std::string& path, const std::function<void(const std::string& path, bool loaded)>& onLoaded);
// Empties the cache of loaded sound data; what plays goes on.
void unloadAllFile();

// Forgets every tracked effect and (re)registers the two host music events.
void reset();

}  // namespace AudioMgr
