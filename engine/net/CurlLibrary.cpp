/*
 * Loads libcurl at run time and keeps the functions, or the error, for the rest of the process.
 * curlLibrary() and the thread of startLoadingCurl() both go through ensureLoaded(), so the first
 * to arrive does the work and the other waits for it or reuses it.
 */
#include "engine/net/CurlLibrary.h"

#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/base/FirstFrame.h"
#include "engine/base/RuntimeLibrary.h"

namespace engine::net {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

using Loaded = LoadedFunctions<CurlLibrary>;

Loaded load() {
  Loaded loaded;
  RuntimeLibrary library(kLibraryName);
  CurlLibrary& f = loaded.functions;
  library.bind("curl_easy_init", f.easy_init);
  library.bind("curl_easy_setopt", f.easy_setopt);
  library.bind("curl_easy_getinfo", f.easy_getinfo);
  library.bind("curl_easy_cleanup", f.easy_cleanup);
  library.bind("curl_easy_strerror", f.easy_strerror);
  library.bind("curl_slist_append", f.slist_append);
  library.bind("curl_slist_free_all", f.slist_free_all);
  library.bind("curl_multi_init", f.multi_init);
  library.bind("curl_multi_cleanup", f.multi_cleanup);
  library.bind("curl_multi_add_handle", f.multi_add_handle);
  library.bind("curl_multi_remove_handle", f.multi_remove_handle);
  library.bind("curl_multi_perform", f.multi_perform);
  library.bind("curl_multi_info_read", f.multi_info_read);
  decltype(&::curl_global_init) globalInit = nullptr;
  library.bind("curl_global_init", globalInit);
  loaded.error = library.error();
  // The empty error is tested first because globalInit may still be null after a failed bind.
  if (loaded.error.empty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) loaded.error = "curl_global_init failed";
  return loaded;
}

// Waited for before the early load, at most.
constexpr std::chrono::seconds kFirstFrameLimit{2};

struct Loader {
  std::once_flag loaded;
  Loaded result;
  std::once_flag started;
};

// Never destroyed: the early load's thread is not joined at exit.
Loader& loader() {
  static Loader* l = new Loader;
  return *l;
}

const Loaded& ensureLoaded() {
  Loader& l = loader();
  // A failed load is kept as well and not tried again. After call_once the result no longer
  // changes, so it is read without a lock.
  std::call_once(l.loaded, [&l] { l.result = load(); });
  return l.result;
}

}  // namespace

void startLoadingCurl() {
  Loader& l = loader();
  std::call_once(l.started, [&l] {
    // Caught inside the call_once, so `started` counts as done and no later call tries to start a
    // thread again.
    try {
      std::thread([] {
        first_frame::wait(kFirstFrameLimit);
        ensureLoaded();
      }).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the first request loads it.
    }
  });
}

const CurlLibrary* curlLibrary(std::string& error) { return ensureLoaded().get(error); }

}  // namespace engine::net
