#pragma once
// Logs the memory in use every 10 s of game time:
//   "memory: textures 12 (3.4 MB), sprite frames 230, resident 85.2 MB"
// (sizes below a megabyte in KB)
// Textures and sprite frames are the engine's shared caches; the resident
// size is the process's, from /proc/self/statm ("unknown" elsewhere).
#include <string>

namespace engine {

class MemoryLog {
 public:
  static constexpr double kInterval = 10.0;

  // Advances game time; logs each time another interval is over.
  void advance(double dt);

  // The line as it would be logged now.
  static std::string describe();

 private:
  double untilNext_ = kInterval;
};

}  // namespace engine
