/*
 * Builds a one-line memory report from the two render caches and the process's resident size, and
 * logs it whenever the countdown fed by advance() runs out.
 */
#include "engine/platform/MemoryLog.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::optional<double> residentBytes() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long sizePages = 0, residentPages = 0;
  // The first two fields count pages, total then resident. A missing file or an unreadable number
  // fails here and ends up as "unknown" in the report.
  if (!(statm >> sizePages >> residentPages)) return std::nullopt;
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return std::nullopt;
  return double(residentPages) * double(page);
}

// "8.0 KB" below a megabyte, else "3.4 MB".
std::string sizeText(double bytes) {
  constexpr double kKilo = 1024.0, kMega = 1024.0 * 1024.0;
  char text[32];
  if (bytes < kMega)
    std::snprintf(text, sizeof text, "%.1f KB", bytes / kKilo);
  else
    std::snprintf(text, sizeof text, "%.1f MB", bytes / kMega);
  return text;
}

}  // namespace

std::string MemoryLog::describe() {
  const TextureCache& textures = textureCache();
  const auto resident = residentBytes();
  return "memory: textures " + std::to_string(textures.size()) + " (" + sizeText(double(textures.totalBytes())) +
         "), sprite frames " + std::to_string(spriteFrameCache().size()) + ", resident " +
         (resident ? sizeText(*resident) : std::string("unknown"));
}

void MemoryLog::advance(double dt) {
  untilNext_ -= dt;
  // The tolerance lets the rounding residue of many small steps count as zero. A step longer than
  // the interval still logs once: 3 s left and a dt of 25 give -22, and the loop adds 10 three
  // times, leaving 8.
  if (untilNext_ > 1e-9) return;
  while (untilNext_ <= 1e-9) untilNext_ += kInterval;
  log::info(describe());
}

}  // namespace engine
