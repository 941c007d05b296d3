// The tracing step of the lesson "i" in a real window on 16:10, 16:9 and 4:3
// frames: the demonstration writing the letter, the letter half traced (ink
// only where the letter is), the dot target, and the four-line grid panel
// at the end.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "PopupWindow.h"
#include "app/app/Services.h"
#include "app/data/LessonTables.h"
#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/drawalphabet/node/Alphabet.h"
#include "app/drawalphabet/node/Pen.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/scenes/pinyinCourse/step3/Writing.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/scene/Scheduler.h"
#include "engine/storage/KeyValueStore.h"
#include "src/config.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

constexpr Color4B kInk{254, 88, 68, 255};
constexpr Color4B kGridLine{120, 170, 230, 255};

// A file that cannot be opened gives an empty string here, not an error.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Plays the real tracing step with the lesson tables loaded from the source tree. The helpers look
// into the running Writing scene to learn which stage it has reached and to compare its ink with
// the letter picture.
class WritingWindow : public FramedWindowTest {
 protected:
  void SetUp() override {
    FramedWindowTest::SetUp();
    if (HasFatalFailure()) return;
    services().store = &store;
    // Polling from the scheduler ties the audio engine to the frames played, so sounds move on in
    // virtual time with the rest.
    harness.director().getScheduler().scheduleUpdate("test.audio", Scheduler::kPrioritySystem,
                                                     [this](float) { audio.poll(); });
    PlayerInfoMgr::reset();
    CourseMgr::reset();
    const std::string data = POPOLO_SOURCE_DIR "/app/data/";
    // The loaders return an error text, empty on success, so comparing with "" prints the message
    // when one fails.
    ASSERT_EQ(LessonTables::loadFromTexts(readText(data + "TempletConfig.json"), readText(data + "StudyOrders.json"),
                                          readText(data + "CourseConfig.json")),
              "");
    ASSERT_EQ(WriteConfigs::loadFromText(readText(POPOLO_SOURCE_DIR "/app/drawalphabet/config/WriteConfigs.json")), "");
    std::string error;
    ASSERT_TRUE(loadImage(POPOLO_SOURCE_DIR "/res/pinyinCourse/step3/writing/drawLetter/i.png", letter, error)) << error;
  }
  void TearDown() override {
    PopupWindowTest::TearDown();
    CourseMgr::reset();
    PlayerInfoMgr::reset();
    LessonTables::reset();
    WriteConfigs::reset();
    // The store is a member of this fixture, so the shared pointer has to be cleared before the
    // fixture is destroyed.
    services().store = nullptr;
  }

  // Null unless the current scene is a Writing; the other helpers use the result unchecked, so the
  // test asserts it first.
  Writing* writing() const { return dynamic_cast<Writing*>(harness.scene()); }
  // Ready means that a pen exists, stands at exactly full scale and still has some of its stroke
  // to go.
  bool penActive() const { return writing()->_pen && writing()->_pen->getScaleX() == 1.f && !writing()->_pen->isFinished(); }
  // The condition is tested before each frame, so one that already holds plays nothing, and once
  // more at the end, so one met by the last frame still counts. The limit is in virtual seconds.
  bool playUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += engine::testing::Harness::kFrame) harness.frames(1);
    return done();
  }
  // The letter picture's alpha under a screen pixel (0 off the picture).
  int letterAlpha(int px, int py) const {
    // Adding 0.5 takes the pixel's centre before going back to design points.
    const Vec2 design{(float(px) + 0.5f) / scale, (float(py) + 0.5f) / scale};
    const Vec2 local = writing()->_alphabet->convertToNodeSpace(design);
    // Node y runs upwards and picture rows run downwards, hence the flip: in a picture 400 high,
    // local y 0.5 is row 399. One node unit is taken as one picture pixel.
    const int x = int(local.x), y = letter.height - 1 - int(local.y);
    if (x < 0 || y < 0 || x >= letter.width || y >= letter.height) return 0;
    return letter.pixel(x, y).a;
  }
  // Ink-coloured pixels inside and outside the letter's shape (a pixel's
  // width of smoothing allowed at its edge).
  std::pair<int, int> inkPixels(const Image& shot) const {
    int in = 0, out = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        if (!pixels::near(pixels::at(shot, float(x), float(y)), kInk, 12)) continue;
        bool onLetter = false;
        // Looks at the pixel and its eight neighbours and stops at the first one on the letter.
        // Alpha above 13 of 255, about 5%, counts as letter.
        for (int dy = -1; dy <= 1 && !onLetter; ++dy)
          for (int dx = -1; dx <= 1 && !onLetter; ++dx) onLetter = letterAlpha(x + dx, y + dy) > 13;
        ++(onLetter ? in : out);
      }
    return {in, out};
  }

  // Declared before the store, whose path is built from it; members are destroyed in reverse, so
  // the store goes before its folder.
  fs::TemporaryFolder folder{"popolo-writing-window"};
  storage::KeyValueStore store{folder / "UserDefault.json"};
  Image letter;
};

// Each stage starts from the state the previous one left: demonstration, first stroke, dot, second
// writing, grid. The steps cannot be reordered or left out.
TEST_P(WritingWindow, DemonstrationInkInsideTheLetterDotTargetAndGrid) {
  const WindowFrame frame = GetParam();
  CourseMgr::start(103, 3);  // "i"
  harness.frames(1);
  ASSERT_NE(writing(), nullptr);

  const Image demo = shoot(2.0);
  keep(demo, std::string("WritingDemonstration") + frame.suffix + ".png");
  const Vec2 mid{config::visibleSize().width / 2, config::visibleSize().height / 2};
  EXPECT_GT(pixels::count(demo, Rect{(mid.x - 150) * scale, (mid.y - 280) * scale, 300 * scale, 560 * scale}, kInk, 12),
            500)
      << "the demonstration has written ink";

  ASSERT_TRUE(playUntil([this] { return writing()->_alphabet && penActive(); }, 20));
  // Half the stem, with a finger that strays sideways off the letter.
  Pen* pen = writing()->_pen.get();
  // Both ends are copied before the press, since the pen moves and every later point is measured
  // from the original start.
  const Vec2 start = pen->getPosition();
  const Vec2 end = pen->endPoint();
  harness.press(start);
  // Steps of 5% reach half way at k = 10. Odd steps lie 120 points to the right and even ones 120
  // to the left, so ink that followed the finger would land off the letter.
  for (int k = 1; k <= 10; ++k) harness.move(start + (end - start) * (0.05f * k) + Vec2{k % 2 ? 120.f : -120.f, 0});
  const Image half = shoot(0.2);
  keep(half, std::string("WritingHalfTraced") + frame.suffix + ".png");
  const auto [in, out] = inkPixels(half);
  EXPECT_GT(in, 3000) << "ink where the pen went";
  EXPECT_EQ(out, 0) << "no ink outside the letter";
  // The pen must still be well short of the end, as only half the stroke was traced.
  EXPECT_GT(pen->getPosition().distance(end), 100.f);

  // Goes on from 55% to 125% of the stroke, past its end, before the finger lifts at the end
  // point.
  for (int k = 11; k <= 25; ++k) harness.move(start + (end - start) * (0.05f * k));
  harness.release(end);
  ASSERT_TRUE(playUntil([this] { return writing()->_handleNum == 2 && !writing()->_fruitDot.empty(); }, 2));
  const Image dot = shoot(0.5);
  keep(dot, std::string("WritingDotTarget") + frame.suffix + ".png");
  engine::Node* target = writing()->_fruitDot.front().get();
  // A node's position is relative to its parent, so the parent converts it to the screen
  // coordinates a tap needs.
  const Vec2 at = target->getParent()->convertToWorldSpace(target->getPosition());
  const Color4B grape{150, 70, 200, 255};
  EXPECT_GT(pixels::count(dot, Rect{(at.x - 30) * scale, (at.y - 30) * scale, 60 * scale, 60 * scale}, grape, 40), 40)
      << "the dot target shows";

  harness.tap(at);
  ASSERT_TRUE(playUntil([this] { return writing()->writeCnt == 1; }, 2));
  ASSERT_TRUE(playUntil([this] { return penActive(); }, 10));
  // The pen is read again from the scene, because the pointer taken in the first round may no
  // longer be the current pen.
  harness.drag(writing()->_pen->getPosition(), writing()->_pen->endPoint(), 20);
  ASSERT_TRUE(playUntil([this] { return !writing()->_fruitDot.empty() && !writing()->_pen; }, 2));
  harness.frames(30);
  // This tap goes to the letter's own position, not to the dot's, and the grid panel is expected
  // to follow.
  harness.tap(writing()->_alphabet->getPosition());
  ASSERT_TRUE(playUntil([this] { return writing()->field("Panel_line")->isVisible(); }, 15));
  const Image grid = shoot(0.5);
  keep(grid, std::string("WritingGrid") + frame.suffix + ".png");
  const float gridX = mid.x - 500 + 40;
  for (float y : {280.f, 360.f, 440.f, 520.f}) {
    // The line heights are given for a screen 800 points high and move by half of any extra
    // height: with 900 points, 280 becomes 330. The strip checked is 6 points high, centred on the
    // line.
    const float sy = (y + (config::visibleSize().height - 800) / 2) * scale;
    EXPECT_GT(pixels::count(grid, Rect{gridX * scale, sy - 3 * scale, 20 * scale, 6 * scale}, kGridLine, 10), 10)
        << "grid line at " << y;
  }
  // The bounding box is in the parent's coordinates, so its middle is converted through the
  // parent.
  const Rect letterBox = writing()->field("Image_letter")->getBoundingBox();
  const Vec2 letterMid = writing()->field("Image_letter")->getParent()->convertToWorldSpace(
      {letterBox.getMidX(), letterBox.getMidY()});
  EXPECT_GT(pixels::count(grid, Rect{(letterMid.x - 40) * scale, (letterMid.y - 60) * scale, 80 * scale, 120 * scale},
                          kInk, 12),
            200)
      << "the grid letter in the ink colour";
}

INSTANTIATE_TEST_SUITE_P(Frames, WritingWindow,
                         ::testing::Values(WindowFrame{1280, 800, ""}, WindowFrame{1280, 720, "-1280x720"},
                                           WindowFrame{1024, 768, "-1024x768"}),
                         [](const auto& info) {
                           // Built from the size because the suffixes would not do: one is empty
                           // and the others contain '-', which gtest does not accept in test
                           // names.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
