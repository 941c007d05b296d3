#pragma once
// Reads the play time of an OGG Vorbis file without decoding it.
#include <optional>
#include <string>

namespace engine {

struct OggDurationResult {
  std::optional<double> seconds;  // empty when the file cannot be read
  std::string error;              // why, when seconds is empty
};

OggDurationResult readOggDuration(const std::string& path);

}  // namespace engine
