#include "engine/base/Log.h"

#include <cstdio>

namespace engine::log {
namespace {
Sink g_sink;
Level g_min = Level::Debug;

const char* prefix(Level level) {
  switch (level) {
    case Level::Debug: return "[debug] ";
    case Level::Info: return "";
    case Level::Warn: return "[warn] ";
    case Level::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void setSink(Sink sink) { g_sink = std::move(sink); }
void setMinLevel(Level level) { g_min = level; }

void write(Level level, std::string_view message) {
  if (level < g_min) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  std::FILE* out = level >= Level::Warn ? stderr : stdout;
  std::fprintf(out, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
  std::fflush(out);
}

}  // namespace engine::log
