#pragma once
// Full paths of the fixture sounds (made with sox: sine tones of known length).
#include <string>

namespace audio_test {

inline std::string fixture(const std::string& name) {
  return std::string(POPOLO_SOURCE_DIR) + "/tests/engine/audio/fixtures/" + name;
}

inline const std::string kTone025 = fixture("tone_0_25s.ogg");
inline const std::string kTone05 = fixture("tone_0_5s.ogg");
inline const std::string kTone12 = fixture("tone_1_2s.ogg");
inline const std::string kMissing = fixture("no_such_sound.ogg");

}  // namespace audio_test
