#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/base/FirstFrame.h"

namespace engine::net {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

struct Loaded {
  CurlLibrary functions;
  std::string error;  // empty once loaded
};

template <typename Function>
void bind(void* library, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  if (!out && error.empty()) error = std::string(kLibraryName) + " has no " + name;
}

Loaded load() {
  Loaded loaded;
  // Never closed: curl's global state lives as long as the process.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    loaded.error = why ? why : std::string("cannot load ") + kLibraryName;
    return loaded;
  }
  CurlLibrary& f = loaded.functions;
  std::string& e = loaded.error;
  bind(library, "curl_easy_init", f.easy_init, e);
  bind(library, "curl_easy_setopt", f.easy_setopt, e);
  bind(library, "curl_easy_getinfo", f.easy_getinfo, e);
  bind(library, "curl_easy_cleanup", f.easy_cleanup, e);
  bind(library, "curl_easy_strerror", f.easy_strerror, e);
  bind(library, "curl_slist_append", f.slist_append, e);
  bind(library, "curl_slist_free_all", f.slist_free_all, e);
  bind(library, "curl_multi_init", f.multi_init, e);
  bind(library, "curl_multi_cleanup", f.multi_cleanup, e);
  bind(library, "curl_multi_add_handle", f.multi_add_handle, e);
  bind(library, "curl_multi_remove_handle", f.multi_remove_handle, e);
  bind(library, "curl_multi_perform", f.multi_perform, e);
  bind(library, "curl_multi_info_read", f.multi_info_read, e);
  auto globalInit = reinterpret_cast<decltype(&::curl_global_init)>(dlsym(library, "curl_global_init"));
  if (!globalInit) {
    if (e.empty()) e = std::string(kLibraryName) + " has no curl_global_init";
  } else if (e.empty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    e = "curl_global_init failed";
  }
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
  std::call_once(l.loaded, [&l] { l.result = load(); });
  return l.result;
}

}  // namespace

void startLoadingCurl() {
  Loader& l = loader();
  std::call_once(l.started, [&l] {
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

const CurlLibrary* curlLibrary(std::string& error) {
  const Loaded& loaded = ensureLoaded();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace engine::net
