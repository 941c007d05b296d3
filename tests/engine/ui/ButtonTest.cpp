/*
 * Checks how buttons and image views choose, scale and size their pictures, and how a button
 * reacts to touches. Each test puts widgets in a scene, sends touches through the harness and
 * reads the widget's state; where the drawn result matters it plays a frame first, since drawing
 * is what updates the world transforms. The fixture points the picture search at the test's own
 * folder and lends the director a renderer that only counts.
 */
#include <gtest/gtest.h>

#include "FixturePaths.h"
#include "UiScene.h"
#include "engine/render/Label.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine::ui {
namespace {

// World width of a node as drawn (its decor nodes are not children, so
// this uses the transform the widget visit gave it).
float drawnWidth(const Node& node) {
  const Size& s = node.getContentSize();
  // The transform is that of the last visit, so frame() has to run after a change before this
  // gives the new width.
  return node.getWorldTransform().apply(Rect{0, 0, s.width, s.height}).size.width;
}

struct ButtonTest : ::testing::Test {
  // Built first, so the pictures can be found by everything after it, and destroyed last.
  test::FixturePaths paths;
  test::UiScene s;
  NullRenderer renderer;

  void SetUp() override { s.h.director().setRenderer(&renderer); }
  // The director keeps a plain pointer, and renderer is destroyed before s, so it must be taken
  // back here.
  void TearDown() override { s.h.director().setRenderer(nullptr); }
  // The begin and end calls bracket exactly one frame, so the renderer's statistics cover that
  // frame alone.
  void frame() {
    renderer.beginFrame();
    s.h.frames(1);
    renderer.endFrame();
  }
};

TEST_F(ButtonTest, PressZoomScalesThePicturesAndTitleWhilePressedAndRestoresThem) {
  auto button = Button::create("btn_normal.png", "btn_pressed.png");
  button->setTitleText("OK");
  button->setPressedActionEnabled(true);
  button->setZoomScale(0.1f);
  button->setPosition(300, 300);
  s.scene->addChild(button);
  // Gives the pictures their first world transform; the rest width below relies on it.
  frame();
  ASSERT_EQ(button->getContentSize(), (Size{80, 40}));
  float restWidth = drawnWidth(*button->getShownRenderer());
  EXPECT_FLOAT_EQ(restWidth, 80.f);

  s.h.press({300, 300});
  frame();
  // The zoom scale is added to 1: 1 + 0.1 = 1.1, and so the 80 wide picture is drawn 88 wide.
  EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.1f);
  EXPECT_EQ(button->getShownRenderer(), button->getRendererPressed());
  EXPECT_FLOAT_EQ(drawnWidth(*button->getShownRenderer()), 88.f);
  EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.1f);
  EXPECT_EQ(button->getContentSize(), (Size{80, 40}));  // the touch area stays

  s.h.release({300, 300});
  frame();
  EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.f);
  EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
  EXPECT_FLOAT_EQ(drawnWidth(*button->getShownRenderer()), 80.f);
  EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.f);
}

// The zoom changes as the touch is handled, so no frame is needed between the steps. No zoom scale
// is set, so 1.1 here also shows the default of 0.1.
TEST_F(ButtonTest, PressZoomAlsoRestoresWhenTheTouchEndsOutsideOrIsCancelled) {
  auto button = Button::create("btn_normal.png");
  button->setPressedActionEnabled(true);
  button->setPosition(300, 300);
  s.scene->addChild(button);

  s.h.press({300, 300});
  EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.1f);
  // The touch is still down but outside the button, which counts as not pressed until it comes
  // back.
  s.h.move({600, 600});
  EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.f);
  s.h.move({300, 300});
  EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.1f);
  s.h.cancel({300, 300});
  EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.f);
}

TEST_F(ButtonTest, WithoutPressZoomNothingScales) {
  auto button = Button::create("btn_normal.png");
  button->setPosition(300, 300);
  s.scene->addChild(button);
  s.h.press({300, 300});
  EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.f);
  EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.f);
}

TEST_F(ButtonTest, StatePicturesFollowPressAndDisable) {
  auto button = Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png");
  button->setPosition(300, 300);
  s.scene->addChild(button);
  EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
  s.h.press({300, 300});
  EXPECT_EQ(button->getShownRenderer(), button->getRendererPressed());
  // Released first, so the disabled picture is checked from the resting state.
  s.h.release({300, 300});
  button->setEnabled(false);
  EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
  button->setEnabled(true);
  EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
}

TEST_F(ButtonTest, MissingStatePicturesFallBackToTheNormalOne) {
  auto button = Button::create("btn_normal.png");
  s.scene->addChild(button);
  button->setEnabled(false);
  // The shown picture stays the normal one, so a button with a single picture doesn't vanish when
  // disabled.
  EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
}

TEST_F(ButtonTest, AMissingPictureIsReportedAndKeepsTheOldOne) {
  auto button = Button::create("btn_normal.png");
  EXPECT_FALSE(button->loadTextureNormal("no_such_picture.png"));
  // The failed load leaves both the name and the picture as they were.
  EXPECT_EQ(button->getNormalImage(), "btn_normal.png");
  EXPECT_NE(button->getRendererNormal(), nullptr);
}

TEST_F(ButtonTest, ContentSizeWithoutAPictureMakesAnInvisibleTapZone) {
  auto zone = Button::create();
  zone->setContentSize({120, 60});
  zone->setPosition(500, 500);
  s.scene->addChild(zone);
  int clicks = 0;
  zone->addClickEventListener([&](Widget*) { ++clicks; });
  frame();
  // Nothing is drawn, yet the zone still takes taps below.
  EXPECT_EQ(renderer.lastFrameStats().quads, 0u);
  // Centred on (500, 500), the zone reaches x 440 to 560 and y 470 to 530. So (555, 525) is just
  // inside and (565, 500) is 5 past the right edge.
  s.h.tap({555, 525});
  EXPECT_EQ(clicks, 1);
  s.h.tap({565, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SetSizeStretchesThePicturesAndStopsFollowingThem) {
  auto button = Button::create("btn_normal.png");
  button->setScale9Enabled(true);
  button->setCapInsets({10, 10, 60, 20});
  button->setContentSize({300, 90});
  // Loaded after the size and the scale-9 mode were set, to show that a later picture takes over
  // both.
  button->loadTexturePressed("btn_pressed.png");
  EXPECT_EQ(button->getContentSize(), (Size{300, 90}));
  EXPECT_EQ(button->getRendererNormal()->getContentSize(), (Size{300, 90}));
  EXPECT_EQ(button->getRendererPressed()->getContentSize(), (Size{300, 90}));
  EXPECT_TRUE(button->getRendererPressed()->isScale9Enabled());
}

TEST_F(ButtonTest, CloneKeepsPicturesTitleStateAndCallbacks) {
  auto model = Button::create("btn_normal.png", "btn_pressed.png");
  model->setName("Button_model");
  model->setTitleText("Go");
  model->setTitleColor({10, 20, 30});
  model->setPressedActionEnabled(true);
  int clicks = 0;
  model->addClickEventListener([&](Widget*) { ++clicks; });
  // clone() returns a base type, so the cast also checks that the copy is really a Button.
  auto copy = std::dynamic_pointer_cast<Button>(model->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getName(), "Button_model");
  EXPECT_EQ(copy->getPressedImage(), "btn_pressed.png");
  EXPECT_EQ(copy->getTitleText(), "Go");
  EXPECT_EQ(copy->getTitleColor(), (Color3B{10, 20, 30}));
  EXPECT_TRUE(copy->isPressedActionEnabled());
  // The copy needs pictures of its own, or a press on one button would change the other.
  EXPECT_NE(copy->getRendererNormal(), model->getRendererNormal());

  copy->setPosition(200, 200);
  s.scene->addChild(copy);
  s.h.tap({200, 200});
  // Only the copy is in the scene, so this click came through the listener that it took from the
  // model.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ImageViewFollowsItsPictureUntilSized) {
  auto image = ImageView::create("bar.png");
  EXPECT_EQ(image->getContentSize(), (Size{200, 20}));
  // An explicit size ends the following, so the next picture is stretched to 50 x 50.
  image->setContentSize({50, 50});
  image->loadTexture("ball.png");
  EXPECT_EQ(image->getContentSize(), (Size{50, 50}));
  EXPECT_EQ(image->getRenderer()->getContentSize(), (Size{50, 50}));
  // Turns the following on again, and the view goes back to the picture's own 30 x 30.
  image->ignoreContentAdaptWithSize(true);
  EXPECT_EQ(image->getContentSize(), (Size{30, 30}));
}

}  // namespace
}  // namespace engine::ui
