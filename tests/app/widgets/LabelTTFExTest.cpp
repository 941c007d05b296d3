// The decorated label: its size, the underline's place and thickness, the
// slant and widening of italics, the bold shadow.
#include "app/utils/LabelTTFEx.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Size;

using LabelTTFExTest = WidgetTest;

// The expected values come from the inner label's measured size, since text extents depend on the
// font. The outer node copies that size and places the label at half of it, as its coordinates
// start at its lower left corner.
TEST_F(LabelTTFExTest, HasTheLabelsSizeWithTheLabelAtItsCentre) {
  auto label = LabelTTFEx::create("珀珀 pō", "Arial", 30, {10, 20, 30});
  const Size size = label->getLabel()->getContentSize();
  ASSERT_GT(size.width, 0.f);
  EXPECT_EQ(label->getContentSize(), size);
  EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(label->getLabel()->getPosition(), (engine::Vec2{size.width / 2, size.height / 2}));
  EXPECT_EQ(label->getLabel()->getTextColor(), (Color4B{10, 20, 30, 255}));
  EXPECT_EQ(label->getLabel()->getFontSize(), 30.f);
  EXPECT_EQ(label->getLabel()->getFont(), "Arial");
  EXPECT_FALSE(label->getLine());
}

TEST_F(LabelTTFExTest, DefaultsAreArial24White) {
  auto label = LabelTTFEx::create("x");
  EXPECT_EQ(label->getLabel()->getFont(), "Arial");
  EXPECT_EQ(label->getLabel()->getFontSize(), 24.f);
  EXPECT_EQ(label->getLabel()->getTextColor(), (Color4B{255, 255, 255, 255}));
}

TEST_F(LabelTTFExTest, UnderlineOnceAlongTheBottomEdge) {
  auto label = LabelTTFEx::create("underline", "Arial", 36, {0, 0, 255});
  LabelTTFEx* same = label->enableUnderLine();
  EXPECT_EQ(same, label.get());
  ASSERT_TRUE(label->getLine());
  // The triangle count stands for what has been drawn: a second stroke into the same node would
  // raise it.
  const std::size_t triangles = label->getLine()->triangleCount();
  EXPECT_GT(triangles, 0u);
  // The second call returns the label for chaining and draws nothing more.
  EXPECT_EQ(label->enableUnderLine(), label.get());
  EXPECT_EQ(label->getLine()->triangleCount(), triangles);
  int lines = 0;
  // Counting the DrawNode children also catches a second line node, which the triangle count of
  // the first would not show.
  for (const auto& child : label->getChildren()) lines += dynamic_cast<engine::DrawNode*>(child.get()) ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

// The two effects of a call differ: the skew is set to 12 and stays there, while the width is
// multiplied by 1.02 on each call. A width of 100 would become 102 and then 104.04, so repeated
// calls are not harmless to the layout.
TEST_F(LabelTTFExTest, ItalicsSlantOnceAndWidenEachTime) {
  auto label = LabelTTFEx::create("italic", "Arial", 30);
  const Size size = label->getContentSize();
  EXPECT_EQ(label->enableItalics(), label.get());
  EXPECT_FLOAT_EQ(label->getLabel()->getSkewX(), 12.f);
  EXPECT_FLOAT_EQ(label->getContentSize().width, size.width * 1.02f);
  label->enableItalics();
  EXPECT_FLOAT_EQ(label->getLabel()->getSkewX(), 12.f);
  EXPECT_FLOAT_EQ(label->getContentSize().width, size.width * 1.02f * 1.02f);
  EXPECT_FLOAT_EQ(label->getContentSize().height, size.height);
  // The label stays at the centre of the widened node.
  EXPECT_FLOAT_EQ(label->getLabel()->getPositionX(), label->getContentSize().width / 2);
}

TEST_F(LabelTTFExTest, BoldIsAShadowInTheTextColour) {
  auto label = LabelTTFEx::create("bold", "Arial", 30, {200, 0, 0});
  // Like the underline and italics calls, this one returns the label itself, so the decorations
  // can be chained.
  EXPECT_EQ(label->enableBold(), label.get());
  EXPECT_TRUE(label->getLabel()->hasShadow());
}

}  // namespace
