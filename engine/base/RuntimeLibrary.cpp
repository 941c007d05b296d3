#include "engine/base/RuntimeLibrary.h"

#include <dlfcn.h>

namespace engine {

RuntimeLibrary::RuntimeLibrary(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_) return;
  const char* why = dlerror();
  error_ = why ? why : "cannot load " + name_;
}

void* RuntimeLibrary::find(const char* symbol) {
  void* found = handle_ ? dlsym(handle_, symbol) : nullptr;
  if (!found && error_.empty()) error_ = name_ + " has no " + symbol;
  return found;
}

}  // namespace engine
