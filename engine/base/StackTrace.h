#pragma once
// Native stack traces for error reports. Every C++ throw on a thread records
// the raw return addresses of its stack (cheap); they are turned into names
// only when an error is reported. Names need the executable's symbols
// exported (-rdynamic); functions with internal linkage show as addresses.
#include <string>
#include <vector>

namespace engine {

// The calling thread's stack, innermost first, one "function+0xoffset (module)"
// line a frame; `skip` drops that many innermost frames.
std::vector<std::string> currentStackTrace(int skip = 0);

// The stack of the last exception thrown on this thread, where it was thrown;
// empty before any throw.
std::vector<std::string> lastThrowStackTrace();

// Where the error being reported arose: inside a catch block the stack of the
// throw it handles, elsewhere the caller's stack.
std::vector<std::string> errorStackTrace();

}  // namespace engine
