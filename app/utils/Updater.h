#pragma once
// The hot update. The first init() is the boot call: it sets the search paths
// to the update folder then the packaged resources, drops an update folder
// older than the packaged manifest, and on the next frame loads the code
// packages and shows the start-up scene. Every later init(headUrl, callback)
// checks the update server at headUrl (HTTPS only), fetches the changed
// files into the download folder, checks each against its digest and swaps
// the folder in, reporting through the callback.
//
// Everything runs on the engine thread: the manifest request and the
// download pump are driven by a per-frame update of the director's scheduler.
#include <functional>
#include <future>
#include <string>

#include "app/utils/UpdateManifest.h"

#include "engine/fs/SearchPaths.h"
#include "engine/net/Http.h"

namespace Updater {

// Result codes given to the callback; there is no 3.
inline constexpr int UPDATE_DONE = 1;                // nothing newer, or the update is in place
inline constexpr int UPDATE_PROGRESS = 2;            // param1 total bytes, param2 received so far
inline constexpr int UPDATE_VERSION_HTTP_ERROR = 4;  // param1 the HTTP status of the manifest reply
inline constexpr int UPDATE_NET_ERROR = 5;           // param1 the transport error code, or -1
inline constexpr int UPDATE_NEED_REINSTALL = 6;      // the server's engine version is newer

// Downloads running at once, and the error count at which the download gives up.
inline constexpr int maxHTTPRequest = 5;

using ResultCallback = std::function<void(int code, long long param1, long long param2)>;

struct Environment {
  std::string writablePath;          // empty: the engine's writable folder
  std::string packagedRoot = "res/";
  engine::fs::SearchPaths* searchPaths = nullptr;  // null: the engine's shared list
  engine::net::ClientOptions http;   // an empty CA file takes the "caFile" setting
  std::string wordSize;              // empty: this process's ("32" or "64")
  engine::net::Milliseconds manifestTimeout{30'000};
  engine::net::Milliseconds idleTimeout{30'000};  // a download with no bytes for this long fails
  // A check still running this long after it started (on the frame clock)
  // stops with UPDATE_NET_ERROR, keeping what was downloaded for the next one.
  engine::net::Milliseconds deadline{120'000};
  // The packaged root's manifest, read ahead on another thread (the boot
  // call waits for it); not valid: the boot call reads it itself.
  std::shared_future<ManifestResult> packagedManifest;
};

// Replaces the environment (not while a check runs). Without a call, the
// defaults above apply.
void configure(Environment environment);

// Without the boot flag: the boot call, arguments ignored. With it: a check.
void init(const std::string& headUrl = {}, ResultCallback callback = {});
// Clears the boot flag.
void reset();
bool isInited();
// True while a check or its download runs.
bool isBusy();
// Drops a running check or download without reporting; the download folder
// keeps what was complete.
void stop();

}  // namespace Updater
