#pragma once
// Drawn frames and kept screenshots for the app's window tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/testing/Harness.h"

namespace windowframes {

// Plays `seconds` of frames (at least one), each drawn into the window; the
// last one's pixels.
inline engine::Image shoot(engine::testing::Harness& harness, engine::GlRenderer& renderer, engine::Window& window,
                           double seconds) {
  const int frames = std::max(1, int(seconds / engine::testing::Harness::kFrame + 0.5));
  engine::Image shot;
  for (int i = 0; i < frames; ++i) {
    renderer.beginFrame({0, 0, 0, 1});
    harness.frames(1);
    renderer.endFrame();
    if (i + 1 == frames) shot = engine::captureScreen(renderer);
    window.swap();
  }
  return shot;
}

// With POPOLO_KEEP_SCREENSHOT_DIR set, writes the shot there as `name`.
inline void keep(const engine::Image& shot, const std::string& name) {
  const char* dir = std::getenv("POPOLO_KEEP_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  std::string error;
  EXPECT_TRUE(engine::savePng(shot, std::string(dir) + "/" + name, error)) << error;
}

}  // namespace windowframes
