#pragma once
// The app's popups in a real GL window (Xvfb + Mesa in CI): a plain scene of
// one colour, the managers fresh, resources from res/, virtual time. shoot()
// plays frames and returns the screenshot of the last one; with
// POPOLO_KEEP_SCREENSHOT_DIR set, keep() writes it there.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "app/app/MyApp.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/settings/Settings.h"
#include "engine/testing/Harness.h"

class PopupWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 800;
  static constexpr engine::Color4B kSceneColor{200, 160, 100, 255};

  void SetUp() override;
  void TearDown() override;

  // Plays `seconds` of frames, each drawn; the last one's pixels.
  engine::Image shoot(double seconds);
  void keep(const engine::Image& shot, const std::string& name) const;
  // Opens a new window of width x height pixels in place of the first one and
  // fits the design size to it (before anything with textures is shown).
  void reopenWindow(int width, int height);

  engine::testing::Harness harness{engine::Size{float(kWidth), float(kHeight)}};
  engine::HeadlessAudioEngine audio;
  engine::settings::Settings settings;
  std::unique_ptr<MyApp> app;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GlRenderer> renderer;
};

// A window shape for tests run at several: its pixels, and the end of its
// screenshots' names.
struct WindowFrame {
  int width, height;
  const char* suffix;
};
void PrintTo(const WindowFrame& frame, std::ostream* out);

// The test window opened at the frame's size; `scale` is pixels per design point.
class FramedWindowTest : public PopupWindowTest, public ::testing::WithParamInterface<WindowFrame> {
 protected:
  void SetUp() override;

  float scale = 1.f;
};

// A node's content box in world (design) coordinates, whatever its transform.
engine::Rect worldBox(const engine::Node& node);
