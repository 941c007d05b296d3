// Button wiring, tap zones, coordinate and list helpers, layout fields and
// the loading mask.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "app/app/LayoutFields.h"
#include "app/mgr/UiMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

using Buttons = FrameTest;

// Covers both halves of the wiring: a press that leaves the button still sounds but does not
// click, and a press released inside does click.
TEST_F(Buttons, TheClickSoundPlaysOnTouchDownAndTheCallbackOnlyOnReleaseInside) {
  auto* s = show("SceneA");
  auto button = UiMgr::createNullBotton(s, 100, 100, 300, 300);
  int clicks = 0;
  UiMgr::addTouchEventListener(button.get(), [&](engine::ui::Widget* sender) {
    ++clicks;
    EXPECT_EQ(sender, button.get());
  });
  EXPECT_TRUE(button->isPressedActionEnabled());
  EXPECT_FLOAT_EQ(button->getZoomScale(), 0.1f);

  harness.press({300, 300});
  harness.move({600, 600});
  harness.release({600, 600});
  // The finger went down inside and came up at (600, 600), far outside the 100 x 100 zone around
  // (300, 300).
  EXPECT_EQ(clicks, 0);
  // The whole list is compared, so a second sound on moving or releasing would fail too.
  EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/clickBtn.ogg"});
  harness.advance(1.0);
  harness.tap(300, 300);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, WiringAgainReplacesTheCallbackAndANullButtonIsIgnored) {
  auto* s = show("SceneA");
  auto button = UiMgr::createNullBotton(s, 100, 100, 300, 300);
  int first = 0, second = 0;
  UiMgr::addTouchEventListener(button.get(), [&](engine::ui::Widget*) { ++first; });
  UiMgr::addTouchEventListener(button.get(), [&](engine::ui::Widget*) { ++second; }, false);
  // One tap must reach only the callback set last; if callbacks were added up, first would be 1 as
  // well.
  harness.tap(300, 300);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Nothing to check afterwards: the test passes if the call returns.
  UiMgr::addTouchEventListener(nullptr, [&](engine::ui::Widget*) {});
}

TEST_F(Buttons, ANullButtonIsAnInvisibleTapZoneCentredOnItsPoint) {
  auto* s = show("SceneA");
  auto zone = UiMgr::createNullBotton(s, 120, 60, 200, 100);
  EXPECT_EQ(zone->getParent(), s);
  EXPECT_EQ(zone->getContentSize(), (engine::Size{120, 60}));
  const engine::Rect box = zone->getBoundingBox();
  // The given point is the centre: 200 - 120 / 2 = 140 and 100 - 60 / 2 = 70.
  EXPECT_FLOAT_EQ(box.origin.x, 140);
  EXPECT_FLOAT_EQ(box.origin.y, 70);
  EXPECT_EQ(zone->getChildrenCount(), 0u);
  // The last argument asks for a visible zone, which adds one child of the same size; without it
  // the zone has no children.
  auto shown = UiMgr::createNullBotton(s, 120, 60, 0, 0, true);
  ASSERT_EQ(shown->getChildrenCount(), 1u);
  EXPECT_EQ(shown->getChildren().front()->getContentSize(), (engine::Size{120, 60}));
}

TEST_F(Buttons, ConvertSpaceGoesThroughWorldSpace) {
  auto a = engine::make<engine::Node>();
  auto b = engine::make<engine::Node>();
  a->setPosition(100, 50);
  b->setPosition(-20, 10);
  b->setScale(2);
  // Local (10, 10) in a is (110, 60) in world space. Relative to b at (-20, 10) that is (130, 50),
  // and b's scale of 2 halves it to (65, 25).
  EXPECT_EQ(UiMgr::convertSpace(a.get(), {10, 10}, b.get()), (engine::Vec2{65, 25}));
}

TEST_F(Buttons, ListPercent) {
  struct Case {
    engine::ui::ScrollDirection direction;
    engine::Size inner;
    engine::Vec2 position;
    float offset;
    float percent;
  };
  // The view is 400 x 200, so an inner width of 1000 leaves 600 to scroll and -300 is 50 %; an
  // offset of -100 is added to the position, so -200 gives the same. Vertically 1000 leaves 800,
  // counted from the top: y = -800 is 0 % and y = 0 is 100 %. Content no larger than the view has
  // nothing to scroll and must give 0, not a division by zero.
  const Case cases[] = {
      {engine::ui::ScrollDirection::Horizontal, {1000, 200}, {-300, 0}, 0, 50},
      {engine::ui::ScrollDirection::Horizontal, {1000, 200}, {-200, 0}, -100, 50},
      {engine::ui::ScrollDirection::Horizontal, {400, 200}, {0, 0}, 0, 0},
      {engine::ui::ScrollDirection::Vertical, {400, 1000}, {0, -800}, 0, 0},
      {engine::ui::ScrollDirection::Vertical, {400, 1000}, {0, 0}, 0, 100},
      {engine::ui::ScrollDirection::Vertical, {400, 1000}, {0, -400}, 0, 50},
      {engine::ui::ScrollDirection::Vertical, {400, 100}, {0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    auto list = engine::ui::ListView::create();
    list->setDirection(c.direction);
    list->setContentSize({400, 200});
    list->setInnerContainerSize(c.inner);
    list->setInnerContainerPosition(c.position);
    EXPECT_NEAR(UiMgr::getListViewPercent(list.get(), c.offset), c.percent, 1e-3)
        << c.inner.width << "x" << c.inner.height;
  }
}

class FieldsScene : public BaseScene {
 public:
  // Loads in the constructor, so the fields can be used as soon as the scene is made.
  FieldsScene() { loadCsbRes("fields"); }
};

using Fields = FrameTest;

TEST_F(Fields, TheLaterNodeOfANameWinsEvenWhenTheEarlierLiesDeeper) {
  auto scene = engine::make<FieldsScene>();
  EXPECT_EQ(scene->field<engine::ui::Text>("Text_dup")->getString(), "later");
  EXPECT_NE(scene->field<engine::ui::Button>("Button_back"), nullptr);
  EXPECT_FALSE(scene->hasField("Panel_root"));  // the root itself is not bound
  EXPECT_EQ(scene->csbNode()->getName(), "Panel_root");
}

TEST_F(Fields, ASecondLayoutReplacesSameNamedFields) {
  auto scene = engine::make<FieldsScene>();
  auto* firstRoot = scene->csbNode();
  scene->loadCsbRes("fields2");
  EXPECT_EQ(scene->field<engine::ui::Text>("Text_dup")->getString(), "second layout");
  // Button_back must still be known after the second load, while csbNode() now gives the new root.
  EXPECT_TRUE(scene->hasField("Button_back"));
  EXPECT_NE(scene->csbNode(), firstRoot);
}

TEST_F(Fields, MissingNamesAndWrongKindsAreErrorsNamingTheLayout) {
  auto scene = engine::make<FieldsScene>();
  try {
    scene->field("Button_nothere");
    // Reached only when the lookup did not throw.
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // The message has to carry both the layout and the field name, so a failed lookup can be
    // traced to its layout.
    EXPECT_NE(std::string(e.what()).find("fields"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Button_nothere"), std::string::npos) << e.what();
  }
  // The name exists but belongs to a text node: asking for the wrong type throws instead of
  // returning null.
  EXPECT_THROW(scene->field<engine::ui::Button>("Text_dup"), std::runtime_error);
}

TEST_F(Fields, ALayoutThatCannotBeLoadedIsAnErrorNamingIt) {
  // A plain BaseScene, so the failing load is the only one and happens inside the try block.
  auto scene = engine::make<BaseScene>();
  try {
    scene->loadCsbRes("view/NoSuchLayout");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("view/NoSuchLayout"), std::string::npos) << e.what();
  }
}

TEST_F(Fields, TheAppLayoutsHoldEveryNodeTheCodeUses) {
  // Fields are looked up by these strings at run time, so renaming a node in a layout would
  // compile. The spelling, "comfirm" and "cancle" included, has to stay as it is in the layouts.
  const std::pair<const char*, std::vector<const char*>> layouts[] = {
      {"view/DialogLayer", {"Text_msg", "Button_comfirm", "Button_cancle", "Button_close"}},
      {"view/VerificationLayer",
       {"AtlasLabel_q1", "AtlasLabel_q2", "AtlasLabel_a1", "AtlasLabel_a2", "AtlasLabel_a3", "AtlasLabel_a4",
        "AtlasLabel_a5", "AtlasLabel_a6", "Button_a1", "Button_a2", "Button_a3", "Button_a4", "Button_a5",
        "Button_a6", "Button_close", "Image_wrongSign"}},
  };
  for (const auto& [layout, names] : layouts) {
    LayoutFields fields;
    // Binds the tree directly, so the layouts can be checked without opening the dialogs that use
    // them.
    fields.bindDescendants(*loadLayoutTree(layout));
    for (const char* name : names) EXPECT_TRUE(fields.has(name)) << layout << " " << name;
  }
}

using LoadingMask = FrameTest;

TEST_F(LoadingMask, ShowingASecondMaskReplacesTheFirst) {
  auto* s = show("SceneA");
  s->showLoadingMask();
  // The locked pointer keeps the first mask alive after it is replaced, so its parent can still be
  // asked for below.
  auto first = app->loadingMask.lock();
  s->showLoadingMask(0.f, false, false);
  int masks = 0;
  // The comparison adds 1 for each child with the mask's name.
  for (const auto& child : s->getChildren()) masks += child->getName() == "loadingMask";
  EXPECT_EQ(masks, 1);
  // The old mask must have left the tree, not merely lost its place in the app's slot.
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_NE(app->loadingMask.lock(), first);
  s->removeLoadingMask();
  EXPECT_EQ(s->getChildByName("loadingMask"), nullptr);
  s->removeLoadingMask();  // nothing left: only clears the slot
}

TEST_F(LoadingMask, BlocksTouchesOnlyWhenAskedTo) {
  auto* s = show("SceneA");
  // Centred on (640, 400), the middle of the screen, so the mask lies over the point that is
  // tapped.
  auto button = UiMgr::createNullBotton(s, 100, 100, 640, 400);
  int clicks = 0;
  UiMgr::addTouchEventListener(button.get(), [&](engine::ui::Widget*) { ++clicks; });
  s->showLoadingMask();
  harness.tap(640, 400);
  EXPECT_EQ(clicks, 0);
  // Replaces the blocking mask by one that lets touches through; the same tap now reaches the
  // button, and the count of 1 also shows that the blocked tap was not delivered late.
  s->showLoadingMask(0.f, true, false);
  harness.tap(640, 400);
  EXPECT_EQ(clicks, 1);
  auto mask = app->loadingMask.lock();
  EXPECT_EQ(mask->getLocalZOrder(), BaseScene::kLoadingMaskZOrder);
  EXPECT_EQ(mask->getContentSize(), (engine::Size{1280, 800}));
}

}  // namespace

namespace {

TEST_F(LoadingMask, TheAnimationSitsAtTheVisibleCentreScaledToTheScreen) {
  struct Case {
    float frameW, frameH;
    float y, scale;
  };
  // The expected scales equal 1.5 * height / width of the frame: 1.5 * 1080 / 1920 = 0.84375, 1.5
  // * 768 / 1024 = 1.125 and 1.5 * 800 / 1280 = 0.9375. The centre stays at x = 640; only the 16:9
  // frame lowers it, to y = 360, half of 1280 * 1080 / 1920 = 720.
  for (const Case& c : {Case{1920, 1080, 360, 0.84375f}, Case{1024, 768, 400, 1.125f}, Case{1280, 800, 400, 0.9375f}}) {
    SCOPED_TRACE(std::to_string(int(c.frameW)) + "x" + std::to_string(int(c.frameH)));
    // The frame is set before the scene and its mask are made, so both are laid out for the new
    // size.
    fit(c.frameW, c.frameH);
    auto* s = show("SceneA");
    s->showLoadingMask();
    auto mask = app->loadingMask.lock();
    ASSERT_EQ(mask->getChildrenCount(), 1u);
    const auto& display = mask->getChildren().front();
    EXPECT_EQ(display->className(), "ArmatureDisplay");
    EXPECT_FLOAT_EQ(display->getPositionX(), 640);
    EXPECT_NEAR(display->getPositionY(), c.y, 0.01);
    EXPECT_NEAR(display->getScaleX(), c.scale, 1e-4);
    EXPECT_NEAR(display->getScaleY(), c.scale, 1e-4);
  }
}

}  // namespace
