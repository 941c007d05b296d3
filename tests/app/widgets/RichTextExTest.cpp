// The rich-text label from markup: what each element becomes, what bad
// markup leaves out (with a warning), and taps on the runs and pictures that
// carry an id.
#include "app/utils/RichTextEx.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WidgetFixture.h"
#include "tests/support/CaseNames.h"
#include "app/utils/LabelTTFEx.h"
#include "engine/render/Label.h"
#include "engine/testing/Capture.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::ui::ImageView;
using engine::ui::RichElement;
using Tap = std::pair<std::string, std::string>;

// Keeps the label on show and records each callback as a pair of id and value, in the order of the
// taps.
class RichTextExTest : public WidgetTest {
 protected:
  // The base fixture is set up first, then the sprite sheet that pictures written with # take
  // their frames from. If the sheet cannot be loaded, the ASSERT keeps the test body from running.
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(engine::spriteFrameCache().addSpriteFramesWithFile("ui/common/common0"));
  }

  RichTextExPtr show(const std::string& markup) {
    text = RichTextEx::create(markup, [this](const std::string& id, const std::string& value) {
      taps.emplace_back(id, value);
    });
    text->setPosition(100, 300);
    scene->addChild(text);
    // One frame runs before the label is returned, so the tests look at elements that have been
    // laid out and can be tapped.
    harness.frames(1);
    return text;
  }

  template <typename T>
  T* node(std::size_t index) const {
    // An index out of range throws, and a node of another type gives null, so tests that check the
    // kind of a node assert on the result first. The pointer does not own the node.
    return dynamic_cast<T*>(text->getElements().at(index).node.get());
  }

  RichTextExPtr text;
  std::vector<Tap> taps;
};

TEST_F(RichTextExTest, EachElementBecomesARunAPictureOrALineBreak) {
  show("<t>plain</t><t f=Arial s=30 c='#f80' id=go>tap me</t><br/><i s='#ty_fanhui.png' w=40 id=star/>"
       "<i s='common/finger.png' w=30 h=20/>");
  const auto& elements = text->getElements();
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[0].type, RichElement::Type::CustomNode);
  EXPECT_EQ(elements[2].type, RichElement::Type::NewLine);
  // Index 2 is left out because it is the line break, which carries no node. The markup's own
  // colour does not reach these fields: it is set on the label inside the node, so the element
  // stays white.
  for (std::size_t i : {0u, 1u, 3u, 4u}) {
    EXPECT_EQ(elements[i].tag, 0);
    EXPECT_EQ(elements[i].color, Color3B::WHITE);
    EXPECT_EQ(elements[i].opacity, 255);
  }

  auto* plain = node<LabelTTFEx>(0);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->getLabel()->getString(), "plain");
  EXPECT_EQ(plain->getLabel()->getFont(), RichTextEx::kDefaultFont);
  EXPECT_EQ(plain->getLabel()->getFontSize(), 24.f);
  EXPECT_EQ(plain->getLabel()->getTextColor(), (Color4B{255, 255, 255, 255}));
  EXPECT_FALSE(plain->getLine()) << "only tappable runs are underlined";

  auto* tappable = node<LabelTTFEx>(1);
  ASSERT_TRUE(tappable);
  EXPECT_EQ(tappable->getLabel()->getFont(), "Arial");
  EXPECT_EQ(tappable->getLabel()->getFontSize(), 30.f);
  EXPECT_EQ(tappable->getLabel()->getTextColor(), (Color4B{255, 136, 0, 255}));
  EXPECT_TRUE(tappable->getLine());

  auto* frame = node<ImageView>(3);
  ASSERT_TRUE(frame);
  // The leading # selects a frame of the loaded sheet and is not part of its name. Without it, the
  // source is taken as a file path, as the next picture shows.
  EXPECT_EQ(frame->getImage(), "ty_fanhui.png");
  EXPECT_EQ(frame->getImageSource(), engine::ui::ImageSource::Frame);
  EXPECT_EQ(frame->getContentSize(), (engine::Size{40, 96})) << "w alone keeps the frame's own height";

  auto* file = node<ImageView>(4);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->getImageSource(), engine::ui::ImageSource::File);
  EXPECT_EQ(file->getContentSize(), (engine::Size{30, 20}));

  // Two lines: the runs, then the pictures.
  ASSERT_EQ(text->getLines().size(), 2u);
  // Five elements make four placed nodes, since the line break only separates the two lines.
  EXPECT_EQ(text->getLines()[0].size(), 2u);
  EXPECT_EQ(text->getLines()[1].size(), 2u);
}

// One faulty piece of markup. The element count leaves out the good run that the test puts in
// front of it.
struct BadCase {
  const char* name;
  const char* markup;
  std::size_t elements;    // elements kept
  const char* warning;     // part of the warning logged
};

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RichTextExBadMarkup : public RichTextExTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RichTextExBadMarkup, IsSkippedWithAWarningNamingIt) {
  const BadCase& c = GetParam();
  // The capture has to exist before show, because the warnings are logged while the label is being
  // built.
  engine::testing::Capture capture;
  show(std::string("<t>ok</t>") + c.markup);
  // The good run must survive whatever follows it. A missing picture leaves 1 + 0 elements, a run
  // with a bad size 1 + 1.
  EXPECT_EQ(text->getElements().size(), 1u + c.elements);
  EXPECT_TRUE(capture.logged(c.warning)) << c.warning;
}

// There are two outcomes: an element that cannot be shown is dropped, while one with only a bad
// size is kept and falls back to a default. Both log a warning.
const BadCase kBadCases[] = {
    {"unknown tag", "<b>bold</b>", 0, "unknown tag <b>"},
    {"picture without a source", "<i w=4/>", 0, "<i> without a source"},
    {"picture with an empty source", "<i s=''/>", 0, "<i> without a source"},
    {"missing picture file", "<i s='no/such.png'/>", 0, "missing picture no/such.png"},
    {"missing frame", "<i s='#nosuch.png'/>", 0, "missing frame nosuch.png"},
    {"unclosed element", "<t>open", 0, "unclosed element <t>"},
    {"size not a number", "<t s=big>x</t>", 1, "s=\"big\" is not a size"},
    {"picture width not a number", "<i s='#ty_fanhui.png' w=wide/>", 1, "w=\"wide\" is not a size"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextExBadMarkup, ::testing::ValuesIn(kBadCases), testsupport::ByName{});

// A colour that is given but cannot be read turns black, unlike an absent one, which leaves the
// run white. A size of -3 is a number but still falls back to 24. The unreadable width falls back
// to the frame's own 96 while the height of 50 is used, giving 96 by 50.
TEST_F(RichTextExTest, BadSizesAndColoursFallBack) {
  show("<t s=big c='#f8000'>a</t><t s=-3 c='#zz0'>b</t><i s='#ty_fanhui.png' w=wide h=50/>");
  EXPECT_EQ(node<LabelTTFEx>(0)->getLabel()->getFontSize(), 24.f);
  EXPECT_EQ(node<LabelTTFEx>(0)->getLabel()->getTextColor(), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(node<LabelTTFEx>(1)->getLabel()->getFontSize(), 24.f);
  EXPECT_EQ(node<LabelTTFEx>(1)->getLabel()->getTextColor(), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(node<ImageView>(2)->getContentSize(), (engine::Size{96, 50}));
}

TEST_F(RichTextExTest, StrayTextAndClosingTagsShowNothing) {
  show("hello </t><t>a</t> world </i>");
  EXPECT_EQ(text->getElements().size(), 1u);
}

// The content of a run is not parsed again, so inner tags are shown literally.
TEST_F(RichTextExTest, MarkupInsideARunShowsAsItsText) {
  show("<t>a <b>b</b></t>");
  EXPECT_EQ(node<LabelTTFEx>(0)->getLabel()->getString(), "a <b>b</b>");
}

// The second run has no id, so its tap leaves no entry. The value passed along is the text for a
// run, and for a picture its source without the #.
TEST_F(RichTextExTest, TapsOnRunsAndPicturesWithAnIdCallBack) {
  show("<t id=first>one</t><t>two</t><t id=third s=40>three</t><i s='#ty_fanhui.png' id=pic/>");
  harness.tap(centreOf(*node<LabelTTFEx>(0)));
  harness.tap(centreOf(*node<LabelTTFEx>(1)));
  harness.tap(centreOf(*node<LabelTTFEx>(2)));
  harness.tap(centreOf(*node<ImageView>(3)));
  EXPECT_EQ(taps, (std::vector<Tap>{{"first", "one"}, {"third", "three"}, {"pic", "ty_fanhui.png"}}));
}

TEST_F(RichTextExTest, ATouchThatEndsOffTheRunCallsNothing) {
  show("<t id=go s=40>go there</t>");
  auto* run = node<LabelTTFEx>(0);
  const engine::Vec2 on = centreOf(*run);
  // The press lands on the run but the release comes 200 units above it. Where the touch ends
  // decides, so no callback follows.
  harness.press(on);
  harness.move(on + engine::Vec2{0, 200});
  harness.release(on + engine::Vec2{0, 200});
  EXPECT_TRUE(taps.empty());
  // A drag that stays on the run is still a tap (no distance rule).
  harness.press(on - engine::Vec2{run->getContentSize().width / 2 - 2, 0});
  for (int i = 0; i < 8; ++i) harness.move(on + engine::Vec2{float(i * 5), 0});
  // The touch began two units inside the left edge and ends two units inside the right one, so it
  // crosses nearly the whole run and still counts once.
  harness.release(on + engine::Vec2{run->getContentSize().width / 2 - 2, 0});
  EXPECT_EQ(taps, (std::vector<Tap>{{"go", "go there"}}));
}

// The callback may be left out even when the markup carries ids. The test passes if the tap goes
// through without a crash.
TEST_F(RichTextExTest, WithoutACallbackTapsDoNothing) {
  auto bare = RichTextEx::create("<t id=x s=40>x</t>");
  scene->addChild(bare);
  harness.frames(1);
  auto* run = bare->getElements().at(0).node.get();
  harness.tap(centreOf(*run));
  SUCCEED();
}

}  // namespace
