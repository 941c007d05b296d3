#include "engine/base/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

constexpr int kMaxFrames = 48;

struct RawTrace {
  std::array<void*, kMaxFrames> frames{};
  int count = 0;
};

thread_local RawTrace t_lastThrow;

std::string demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(name);
}

// `address` is a return address: the call it returns from lies just before
// it (after a call that never returns, the address may already belong to the
// next function), so names are looked up one byte earlier.
std::string describe(void* address) {
  Dl_info info{};
  void* const call = static_cast<char*>(address) - 1;
  char offset[32];
  if (dladdr(call, &info) == 0) {
    std::snprintf(offset, sizeof offset, "%p", address);
    return offset;
  }
  const std::string module = info.dli_fname ? info.dli_fname : "?";
  if (!info.dli_sname) {
    std::snprintf(offset, sizeof offset, "+0x%zx",
                  static_cast<std::size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
    return module + offset;
  }
  std::snprintf(offset, sizeof offset, "+0x%zx",
                static_cast<std::size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_saddr)));
  return demangled(info.dli_sname) + offset + " (" + module + ")";
}

// Where `function` was entered (the start of its symbol), or null.
const void* symbolStart(void* returnAddress) {
  Dl_info info{};
  if (dladdr(static_cast<char*>(returnAddress) - 1, &info) == 0) return nullptr;
  return info.dli_saddr;
}

// The frames after the innermost one that lies in `self`; all of them when
// none does (its symbol may not be visible). Unwinders differ in how many
// frames of their own they put first, so frames are not skipped by count.
std::vector<std::string> describeAfter(void* const* frames, int count, const void* self) {
  int first = 0;
  for (int i = 0; i < count; ++i) {
    if (symbolStart(frames[i]) == self) {
      first = i + 1;
      break;
    }
  }
  std::vector<std::string> lines;
  for (int i = first; i < count; ++i) lines.push_back(describe(frames[i]));
  return lines;
}

std::vector<std::string> traceAfter(const void* self) {
  std::array<void*, kMaxFrames> frames{};
  const int count = backtrace(frames.data(), kMaxFrames);
  return describeAfter(frames.data(), count, self);
}

using CxaThrow = void (*)(void*, std::type_info*, void (*)(void*));

CxaThrow realCxaThrow() {
  static const auto real = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
  if (!real) std::abort();
  return real;
}

}  // namespace

std::vector<std::string> currentStackTrace(int skip) {
  auto lines = traceAfter(reinterpret_cast<const void*>(&currentStackTrace));
  lines.erase(lines.begin(), lines.begin() + std::min<std::size_t>(static_cast<std::size_t>(std::max(skip, 0)), lines.size()));
  return lines;
}

std::vector<std::string> lastThrowStackTrace() {
  return describeAfter(t_lastThrow.frames.data(), t_lastThrow.count,
                       reinterpret_cast<const void*>(&__cxxabiv1::__cxa_throw));
}

std::vector<std::string> errorStackTrace() {
  return std::current_exception() ? lastThrowStackTrace() : traceAfter(reinterpret_cast<const void*>(&errorStackTrace));
}

}  // namespace engine

// Every throw passes here first: record where it came from, then throw as usual.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* exception, std::type_info* type, void(_GLIBCXX_CDTOR_CALLABI* destroy)(void*)) {
  auto& trace = engine::t_lastThrow;
  trace.count = backtrace(trace.frames.data(), engine::kMaxFrames);
  engine::realCxaThrow()(exception, type, destroy);
  __builtin_unreachable();
}
}  // namespace __cxxabiv1
