// The back button's place and pictures on screens of several shapes, labels
// with an outline, and grid positions.
#include "app/utils/UiUtilWidgets.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/testing/Capture.h"
#include "engine/ui/Button.h"

namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

using UiUtilWidgets = WidgetTest;

TEST_F(UiUtilWidgets, TheBackButtonSitsBelowLeftOfTheTopRightCorner) {
  struct Screen {
    Size visible;
    Vec2 origin;
  };
  // The origins centre a 1280x800 area in the larger screens: (1422 - 1280) / 2 = 71 to the left,
  // (960 - 800) / 2 = 80 below. A button placed from the size alone, without the origin, would
  // miss on the last two.
  for (const Screen& s : {Screen{{1280, 800}, {0, 0}}, Screen{{1422, 800}, {-71, 0}}, Screen{{1280, 960}, {0, -80}}}) {
    harness.director().setVisibleSize(s.visible);
    harness.director().setVisibleOrigin(s.origin);
    auto parent = engine::make<engine::Node>();
    // Shifted and doubled so that a world position used as a local one would show. On the first
    // screen the world point (1230, 750) is (515, 325) in this parent.
    parent->setPosition(200, 100);
    parent->setScale(2);
    scene->addChild(parent);
    auto button = UiUtil::createBackButton(parent.get());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getParent(), parent.get());
    EXPECT_EQ(button->getLocalZOrder(), 20);
    EXPECT_EQ(button->getScale(), 1.f);
    EXPECT_TRUE(button->isSwallowTouches());
    EXPECT_EQ(button->getNormalImage(), "ty_fanhui.png");
    EXPECT_EQ(button->getPressedImage(), "ty_fanhui002.png");
    // Converted back to world space, where the 50 unit margins are measured; in the parent's own
    // units they would be 25.
    const Vec2 world = parent->convertToWorldSpace(button->getPosition());
    EXPECT_NEAR(world.x, s.origin.x + s.visible.width - 50, 1e-3);
    EXPECT_NEAR(world.y, s.origin.y + s.visible.height - 50, 1e-3);
    int clicks = 0;
    button->addClickEventListener([&](engine::ui::Widget*) { ++clicks; });
    harness.frames(1);
    harness.tap(world);
    EXPECT_EQ(clicks, 1);
    // The button swallows touches, so one left in the scene could take the tap meant for the next
    // screen's button.
    parent->removeFromParent();
  }
}

TEST_F(UiUtilWidgets, NoBackButtonWithoutItsSheet) {
  // Without search paths the sheet cannot be found on disk, and the fixture's TearDown empties the
  // caches after each test, so no earlier copy stands in for it.
  engine::fs::searchPaths().set({});
  engine::testing::Capture capture;
  EXPECT_FALSE(UiUtil::createBackButton(scene.get()));
  EXPECT_TRUE(capture.logged("ui/common/common0"));
  EXPECT_FALSE(UiUtil::createBackButton(nullptr));
}

TEST_F(UiUtilWidgets, LabelsWithAndWithoutAnOutline) {
  auto plain = UiUtil::getLabel();
  EXPECT_EQ(plain->getString(), "");
  EXPECT_EQ(plain->getFont(), "ms_yahei");
  EXPECT_EQ(plain->getFontSize(), 20.f);
  EXPECT_EQ(plain->getTextColor(), (Color4B{255, 255, 255, 255}));
  EXPECT_FALSE(plain->hasOutline());
  EXPECT_EQ(plain->getHorizontalAlignment(), engine::TextHAlignment::Center);
  EXPECT_EQ(plain->getVerticalAlignment(), engine::TextVAlignment::Center);

  // The outline is drawn only when its colour is given. A text colour of three parts becomes
  // opaque, with alpha 255.
  auto outlined = UiUtil::getLabel("你好", 32, {10, 20, 30}, Color4B{0, 0, 0, 255}, 3, {300, 0},
                                   engine::TextHAlignment::Left);
  EXPECT_EQ(outlined->getString(), "你好");
  EXPECT_EQ(outlined->getTextColor(), (Color4B{10, 20, 30, 255}));
  EXPECT_TRUE(outlined->hasOutline());
  EXPECT_EQ(outlined->getDimensions(), (Size{300, 0}));
  EXPECT_EQ(outlined->getHorizontalAlignment(), engine::TextHAlignment::Left);

  UiUtil::setLabel(plain.get(), "changed", engine::Color3B{1, 2, 3});
  EXPECT_EQ(plain->getString(), "changed");
  EXPECT_EQ(plain->getTextColor(), (Color4B{1, 2, 3, 255}));
  EXPECT_FALSE(plain->hasOutline());
  // Each nullopt leaves that property alone, so an outline can be added while the text stays
  // "changed".
  UiUtil::setLabel(plain.get(), std::nullopt, std::nullopt, Color4B{255, 0, 0, 255});
  EXPECT_EQ(plain->getString(), "changed");
  EXPECT_TRUE(plain->hasOutline());
  UiUtil::setLabel(nullptr, "x");
}

// Positions count from 1 and so do the columns and rows of the answer. With 4 columns, position 5
// gives column (5 - 1) % 4 + 1 = 1 and row (5 - 1) / 4 + 1 = 2. A zero or negative argument gives
// nullopt and a log entry.
TEST(UiUtilGridPos, ColumnsAndRowsFilledRowByRow) {
  struct Case {
    int columns, rows, position;
    std::optional<UiUtil::GridPos> want;
  };
  const Case cases[] = {
      {4, 3, 1, UiUtil::GridPos{1, 1}},  {4, 3, 4, UiUtil::GridPos{4, 1}},  {4, 3, 5, UiUtil::GridPos{1, 2}},
      {4, 3, 12, UiUtil::GridPos{4, 3}}, {4, 1, 13, UiUtil::GridPos{1, 4}},  // rows only take part in the check
      {1, 5, 3, UiUtil::GridPos{1, 3}},  {3, 3, 0, std::nullopt},          {0, 3, 1, std::nullopt},
      {3, 0, 1, std::nullopt},           {-2, 3, 1, std::nullopt},         {3, 3, -4, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the message of an earlier bad input from counting
    // against a later good one.
    engine::testing::Capture capture;
    EXPECT_EQ(UiUtil::getGridPos(c.columns, c.rows, c.position), c.want) << c.columns << " " << c.rows << " " << c.position;
    EXPECT_EQ(capture.logged("error info"), !c.want.has_value());
  }
}

}  // namespace
