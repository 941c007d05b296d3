// The frame statistics in a real window: drawn in the bottom-left corner
// over the whole scene, top z-order included.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/render/LayerColor.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

const Color4B kGrey{128, 128, 128, 255};

TEST(WindowFrameStats, DrawnBottomLeftOverEverything) {
  const std::string shot = (std::filesystem::temp_directory_path() / "frame-stats-shot.png").string();
  engine::testing::Harness harness;
  AppOptions options;
  options.runForSeconds = 0.2;
  options.screenshotFile = shot;
  Application app(options);
  app.setTitle("frame statistics");
  app.setShowFrameStats(true);
  {
    engine::testing::Capture capture;
    const int code = app.run([] {
      auto scene = make<Scene>();
      // The high z-order puts the layer over ordinary scene content, so the text can show only if
      // the statistics are drawn after the scene.
      scene->addChild(LayerColor::create(kGrey), 1000);
      Director::instance().runWithScene(scene);
    });
    std::string log;
    for (const auto& line : capture.lines()) log += line.text + "\n";
    ASSERT_EQ(code, 0) << "the window run failed (no display or no OpenGL 3.3?):\n" << log;
  }
  Image img;
  std::string error;
  ASSERT_TRUE(loadImage(shot, img, error)) << error;
  // The picture is already in memory, so the file can go before the checks that might end the
  // test.
  std::filesystem::remove(shot);
  ASSERT_EQ(img.width, 1280);

  // White text with a black outline in the corner; only grey elsewhere.
  const Rect corner{0, 0, 250, 100};
  // Grey 128 is farther than the tolerance of 40 from both white and black, so the background adds
  // nothing to these two counts.
  EXPECT_GT(pixels::count(img, corner, {255, 255, 255, 255}, 40), 100);
  EXPECT_GT(pixels::count(img, corner, {0, 0, 0, 255}, 40), 100);
  EXPECT_EQ(pixels::count(img, Rect{0, 0, 4, 100}, kGrey, 2), 4 * 100) << "a margin to the left edge";
  const Rect above{0, 120, 250, 100};
  // The count must equal the area, 250 * 100, so a single stray pixel above the corner fails the
  // check. The next line does the same for the bottom-right corner.
  EXPECT_EQ(pixels::count(img, above, kGrey, 2), 250 * 100);
  EXPECT_EQ(pixels::count(img, Rect{1030, 0, 250, 100}, kGrey, 2), 250 * 100);
}

}  // namespace
