/*
 * Checks a panel's background and its deep copy. The background is a node the panel holds apart
 * from its children: it takes the panel's size, and its opacity combines its own value with the
 * panel's once a frame has run. Cloning walks the tree of widgets and carries over their settings,
 * while plain nodes are left behind.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace engine::ui {
namespace {

TEST(Panel, SolidBackgroundCoversThePanelAndFollowsOpacity) {
  test::UiScene s;
  NullRenderer renderer;
  s.h.director().setRenderer(&renderer);
  auto panel = Layout::create();
  panel->setContentSize({1280, 800});
  panel->setBackgroundColorType(Layout::BackgroundType::Solid);
  panel->setBackgroundColor(Color3B::BLACK);
  panel->setBackgroundColorOpacity(178);
  s.scene->addChild(panel);
  // The frame is opened and closed by hand around the one director frame, so the statistics cover
  // just that frame. The background is the only thing drawn, hence a single quad.
  renderer.beginFrame();
  s.h.frames(1);
  renderer.endFrame();
  Node* bg = panel->getBackgroundColorNode();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getContentSize(), (Size{1280, 800}));
  // The panel itself is fully opaque at this point, so the background shows its own 178 unchanged.
  EXPECT_EQ(bg->getOpacity(), 178);
  EXPECT_EQ(bg->getColor(), Color3B::BLACK);
  EXPECT_EQ(renderer.lastFrameStats().quads, 1u);

  // Fading the panel fades its background (a popup's mask fade-out).
  panel->setOpacity(0);
  // A frame has to run between changing the panel's opacity and reading the background's.
  s.h.frames(1);
  EXPECT_EQ(bg->getOpacity(), 0);
  panel->setBackgroundColorType(Layout::BackgroundType::None);
  // Switching the type to None drops the node, so bg must not be used from here on.
  EXPECT_EQ(panel->getBackgroundColorNode(), nullptr);
  // The renderer is declared after the scene and therefore destroyed before it. The director has
  // to let go of the pointer while it is still valid.
  s.h.director().setRenderer(nullptr);
}

// Code that counts or walks the children must not meet the background, so it is kept in the decor
// list instead.
TEST(Panel, BackgroundAndDecorAreNotChildren) {
  auto panel = Layout::create();
  panel->setBackgroundColorType(Layout::BackgroundType::Gradient);
  panel->setBackgroundColor(Color3B::BLACK, Color3B::BLACK);
  EXPECT_EQ(panel->getChildrenCount(), 0u);
  EXPECT_EQ(panel->getDecor().size(), 1u);
}

TEST(Panel, CloneCopiesBackgroundAndWidgetChildrenDeeply) {
  auto panel = Layout::create();
  panel->setName("Panel_template");
  panel->setContentSize({200, 300});
  panel->setBackgroundColorType(Layout::BackgroundType::Solid);
  panel->setBackgroundColor({1, 2, 3});
  panel->setClippingEnabled(true);
  auto cell = Layout::create();
  cell->setName("Panel_inner");
  cell->setScale(1.2f);
  panel->addChild(cell, 3);
  auto button = Button::create();
  button->setName("Button_inner");
  button->setContentSize({50, 50});
  cell->addChild(button);
  // The panel has two children from here on, yet the copy is expected to have one.
  panel->addChild(make<Node>());  // not a widget: not cloned

  auto copy = std::dynamic_pointer_cast<Layout>(panel->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getName(), "Panel_template");
  EXPECT_EQ(copy->getContentSize(), (Size{200, 300}));
  EXPECT_EQ(copy->getBackgroundColor(), (Color3B{1, 2, 3}));
  EXPECT_TRUE(copy->isClippingEnabled());
  ASSERT_EQ(copy->getChildrenCount(), 1u);
  Node* cellCopy = copy->getChildren()[0].get();
  EXPECT_NE(cellCopy, cell.get());
  EXPECT_EQ(cellCopy->getName(), "Panel_inner");
  // The z order was given to addChild rather than set on the cell, so the clone has to pass it on
  // when it attaches the copied child.
  EXPECT_EQ(cellCopy->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(cellCopy->getScale(), 1.2f);
  ASSERT_EQ(cellCopy->getChildrenCount(), 1u);
  EXPECT_EQ(cellCopy->getChildren()[0]->getName(), "Button_inner");
  // The cast succeeds only if the copy is a real Button, which shows that cloning keeps the
  // concrete type two levels down.
  EXPECT_TRUE(dynamic_cast<Button*>(cellCopy->getChildren()[0].get())->isTouchEnabled());
}

}  // namespace
}  // namespace engine::ui
