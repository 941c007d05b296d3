/*
 * Checks the loading bar and the slider, which both turn a percentage into a length along a bar
 * image 200 wide and 20 high. The loading bar is tested through the rectangle it shows, the slider
 * through simulated touches, the percentages they give and the order of its events. Both keep the
 * percentage within 0 to 100.
 */
#include <gtest/gtest.h>

#include "FixturePaths.h"
#include "UiScene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

TEST(LoadingBar, ShowsThePercentFromItsEdge) {
  test::FixturePaths paths;
  auto bar = LoadingBar::create("bar.png");
  ASSERT_EQ(bar->getContentSize(), (Size{200, 20}));
  bar->setPercent(25);
  EXPECT_EQ(bar->getShownRect(), (Rect{0, 0, 50, 20}));
  // Filling from the right keeps the width of 50 and moves the start to 200 - 50 = 150.
  bar->setDirection(LoadingBar::Direction::Right);
  EXPECT_EQ(bar->getShownRect(), (Rect{150, 0, 50, 20}));
  bar->setPercent(130);
  EXPECT_FLOAT_EQ(bar->getPercent(), 100.f);
  bar->setPercent(-5);
  EXPECT_FLOAT_EQ(bar->getPercent(), 0.f);
  // The shown part follows the widget's size, not the image's. The direction is still Right, so
  // half of 400 starts at x = 200.
  bar->setContentSize({400, 30});
  bar->setPercent(50);
  EXPECT_EQ(bar->getShownRect(), (Rect{200, 0, 200, 30}));
}

// The percentage given at creation must survive the switch to nine-slice drawing: 40 percent of
// 200 is 80.
TEST(LoadingBar, NineSliceBarKeepsThePercent) {
  test::FixturePaths paths;
  auto bar = LoadingBar::create("bar.png", ImageSource::File, 40);
  bar->setScale9Enabled(true);
  bar->setCapInsets({5, 5, 190, 10});
  EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
  EXPECT_EQ(bar->getShownRect(), (Rect{0, 0, 80, 20}));
  // A failed load returns false and leaves the former image in place.
  EXPECT_FALSE(bar->loadTexture("missing.png"));
  EXPECT_EQ(bar->getImage(), "bar.png");
}

TEST(Slider, DraggingMovesTheBallAndReportsEvents) {
  test::FixturePaths paths;
  test::UiScene s;
  auto slider = Slider::create();
  ASSERT_TRUE(slider->loadBarTexture("bar.png"));
  ASSERT_TRUE(slider->loadProgressBarTexture("bar.png"));
  ASSERT_TRUE(slider->loadSlidBallTextures("ball.png"));
  // With the anchor at the corner the bar covers x 100 to 300 and y 100 to 120, so a touch at x =
  // 150 is 50 / 200, or 25 percent.
  slider->setAnchorPoint({0, 0});
  slider->setPosition(100, 100);
  s.scene->addChild(slider);
  std::vector<SliderEventType> kinds;
  slider->addEventListener([&](Slider*, SliderEventType t) { kinds.push_back(t); });

  s.h.press({150, 110});
  EXPECT_FLOAT_EQ(slider->getPercent(), 25.f);
  s.h.move({250, 140});  // off the bar vertically: still follows
  EXPECT_FLOAT_EQ(slider->getPercent(), 75.f);
  s.h.move({900, 110});
  EXPECT_FLOAT_EQ(slider->getPercent(), 100.f);
  s.h.release({900, 110});
  // On a press the percentage changes first and the ball-down event follows. The release happens
  // where the last move ended, so it adds only the ball-up event.
  EXPECT_EQ(kinds, (std::vector<SliderEventType>{SliderEventType::PercentChanged, SliderEventType::SlideBallDown,
                                                 SliderEventType::PercentChanged, SliderEventType::PercentChanged,
                                                 SliderEventType::SlideBallUp}));
  EXPECT_EQ(slider->getBallPosition(), (Vec2{200, 10}));

  // The ball reaches beyond the bar's height and takes touches there.
  slider->setPercent(0);
  kinds.clear();
  s.h.tap({100, 124});
  EXPECT_FALSE(kinds.empty());
}

}  // namespace
}  // namespace engine::ui
