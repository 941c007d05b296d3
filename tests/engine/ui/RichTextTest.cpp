/*
 * Checks how rich text breaks its elements into lines and places them. Elements are queued first,
 * and a call to formatText then builds the lines, positions the nodes and sets the size, so each
 * test calls it before looking at the result. Lines are stacked from the top down while y grows
 * upwards, which puts the last line at y = 0.
 */
#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

// A bare node of fixed size stands in for content, so the expected positions depend on no font.
NodePtr block(float w, float h) {
  auto n = make<Node>();
  n->setContentSize({w, h});
  return n;
}

TEST(RichText, CustomNodesWrapIntoLinesOfTheGivenWidth) {
  auto rich = RichText::create();
  // This makes the width set below a limit for wrapping. Without it the size follows the content,
  // as the line break test shows.
  rich->ignoreContentAdaptWithSize(false);
  rich->setContentSize({250, 0});
  std::vector<NodePtr> blocks;
  // Two blocks take 200 of the 250 and a third would need 300, so the lines hold two, two and one.
  // The heights differ within the first line to show that the tallest block sets the line's
  // height.
  for (float h : {40.f, 60.f, 30.f, 30.f, 50.f}) {
    blocks.push_back(block(100, h));
    rich->pushBackElement(RichElement::customNode(0, Color3B::WHITE, 255, blocks.back()));
  }
  rich->formatText();

  ASSERT_EQ(rich->getLines().size(), 3u);
  EXPECT_EQ(rich->getLines()[0].size(), 2u);
  EXPECT_EQ(rich->getLines()[1].size(), 2u);
  EXPECT_EQ(rich->getLines()[2].size(), 1u);
  // Lines of 60, 30 and 50 from the top; elements share the line's bottom.
  EXPECT_EQ(rich->getContentSize(), (Size{250, 140}));
  // The first line is 60 high and ends at 140 - 60 = 80. The block of 40 sits on that same bottom
  // edge instead of hanging from the top.
  EXPECT_EQ(blocks[0]->getPosition(), (Vec2{0, 80}));
  EXPECT_EQ(blocks[1]->getPosition(), (Vec2{100, 80}));
  EXPECT_EQ(blocks[2]->getPosition(), (Vec2{0, 50}));
  EXPECT_EQ(blocks[3]->getPosition(), (Vec2{100, 50}));
  EXPECT_EQ(blocks[4]->getPosition(), (Vec2{0, 0}));
  EXPECT_EQ(blocks[4]->getParent(), rich.get());
}

TEST(RichText, LineBreaksStartNewLinesAndVerticalSpaceSeparatesThem) {
  auto rich = RichText::create();
  auto a = block(30, 20), b = block(40, 10);
  rich->pushBackElement(RichElement::customNode(1, Color3B::WHITE, 255, a));
  rich->pushBackElement(RichElement::newLine(2));
  rich->pushBackElement(RichElement::customNode(3, Color3B::WHITE, 255, b));
  // The space goes between lines only: 20 + 5 + 10 = 35. The first line's bottom is then at 10 + 5
  // = 15.
  rich->setVerticalSpace(5);
  rich->formatText();
  ASSERT_EQ(rich->getLines().size(), 2u);
  // Without a width the size follows the content.
  EXPECT_EQ(rich->getContentSize(), (Size{40, 35}));
  EXPECT_EQ(a->getPosition(), (Vec2{0, 15}));
  EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
}

// The two blocks of 50 would fill one line of 100 exactly, but the order is kept, so the wide one
// between them forces three lines. It overflows its line rather than being dropped.
TEST(RichText, AnElementWiderThanTheLineGetsALineOfItsOwn) {
  auto rich = RichText::create();
  rich->ignoreContentAdaptWithSize(false);
  rich->setContentSize({100, 0});
  rich->pushBackElement(RichElement::customNode(0, Color3B::WHITE, 255, block(50, 10)));
  rich->pushBackElement(RichElement::customNode(0, Color3B::WHITE, 255, block(300, 10)));
  rich->pushBackElement(RichElement::customNode(0, Color3B::WHITE, 255, block(50, 10)));
  rich->formatText();
  ASSERT_EQ(rich->getLines().size(), 3u);
}

TEST(RichText, LongTextWrapsWithinTheWidth) {
  auto rich = RichText::create();
  rich->ignoreContentAdaptWithSize(false);
  rich->setContentSize({120, 0});
  // The text is one element without spaces, so it can wrap only by being split between characters
  // into several labels.
  rich->pushBackElement(RichElement::text(0, Color3B::WHITE, 255, "拼音拼音拼音拼音拼音拼音", "", 20));
  rich->formatText();
  ASSERT_GT(rich->getLines().size(), 1u);
  std::string joined;
  for (const auto& line : rich->getLines()) {
    for (Node* n : line) {
      EXPECT_LE(n->getContentSize().width, 120.f);
      joined += dynamic_cast<Label*>(n)->getString();
    }
  }
  // Joining the pieces must give back the input, which shows that no character is lost, doubled or
  // cut inside its bytes.
  EXPECT_EQ(joined, "拼音拼音拼音拼音拼音拼音");
}

// Removing an element takes effect on the child nodes with the next formatText. The test keeps its
// own reference to the block, so it can still ask for the parent afterwards.
TEST(RichText, ReformattingReplacesTheLaidOutNodes) {
  auto rich = RichText::create();
  auto a = block(30, 20);
  rich->pushBackElement(RichElement::customNode(0, Color3B::WHITE, 255, a));
  rich->formatText();
  rich->removeElement(0);
  rich->formatText();
  EXPECT_EQ(rich->getChildrenCount(), 0u);
  EXPECT_EQ(a->getParent(), nullptr);
}

}  // namespace
}  // namespace engine::ui
