#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "tests/support/CaseNames.h"

namespace engine::layout {
namespace {

struct SampleDialog : ::testing::Test {
  test::FixturePaths paths;
  LoadResult result = loadLayout("view/SampleDialog");

  void SetUp() override { ASSERT_TRUE(result) << result.error().describe(); }
  template <typename T>
  T* get(std::string_view name) {
    T* node = result->findAs<T>(name);
    EXPECT_NE(node, nullptr) << name;
    return node;
  }
};

TEST_F(SampleDialog, EveryNamedNodeIsFoundInFileOrder) {
  const std::vector<std::string> names = {
      "Panel_root",       "Panel_mask",          "Panel_alignCenter", "Text_msg",
      "Button_ok",   "Button_close",        "Node_stars",        "star1",
      "Text_dup",         "Text_dup",            "ListView_content",  "Panel_cell1",
      "Panel_cell2",      "ScrollView_cards",    "LoadingBar_progress", "Slider_volume",
      "AtlasLabel_score", "TextField_mobile",    "TextField_pwd"};
  std::vector<std::string> found;
  for (Node* node : result->namedNodes()) found.push_back(node->getName());
  EXPECT_EQ(found, names);
  auto holder = make<Node>();
  holder->addChild(result->root());
  for (const auto& name : names) {
    Node* node = result->find(name);
    ASSERT_NE(node, nullptr) << name;
    // In the tree too.
    EXPECT_EQ(testing::findByName(holder.get(), name), node) << name;
  }
  EXPECT_EQ(result->find("Button_none"), nullptr);
  EXPECT_EQ(result->sheets(), (std::vector<std::string>{"sheets/widgets"}));
}

TEST_F(SampleDialog, DuplicateNamesFindTheFirstDepthFirst) {
  auto* text = get<ui::Text>("Text_dup");
  EXPECT_EQ(text->getString(), "deep");
  EXPECT_EQ(text->getParent(), result->find("Node_stars"));
}

TEST_F(SampleDialog, NodePropertiesAreApplied) {
  auto* center = get<ui::Layout>("Panel_alignCenter");
  EXPECT_EQ(center->getPosition(), (Vec2{640, 400}));
  EXPECT_EQ(center->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(center->getContentSize(), (Size{600, 400}));
  EXPECT_TRUE(center->isClippingEnabled());
  EXPECT_EQ(center->getBackgroundImage(), "panel.png");
  EXPECT_TRUE(center->isBackgroundImageScale9Enabled());
  EXPECT_EQ(center->getBackgroundImageCapInsets(), (Rect{8, 8, 48, 48}));

  auto* mask = get<ui::Layout>("Panel_mask");
  EXPECT_TRUE(mask->isTouchEnabled());
  EXPECT_TRUE(mask->isSwallowTouches());
  EXPECT_EQ(mask->getBackgroundColorType(), ui::Layout::BackgroundType::Solid);
  EXPECT_EQ(mask->getBackgroundColorOpacity(), 178);

  EXPECT_FALSE(get<ui::Button>("Button_close")->isVisible());
  EXPECT_FLOAT_EQ(get<ui::ImageView>("star1")->getScaleX(), 0.6f);
  auto* pwd = get<ui::TextField>("TextField_pwd");
  EXPECT_EQ(pwd->getOpacity(), 200);
  EXPECT_EQ(pwd->getColor(), (Color3B{255, 238, 221}));
}

TEST_F(SampleDialog, WidgetPropertiesAreApplied) {
  auto* ok = get<ui::Button>("Button_ok");
  EXPECT_EQ(ok->getNormalImage(), "widgets/btn_ok.png");
  EXPECT_EQ(ok->getContentSize(), (Size{200, 70}));
  EXPECT_TRUE(ok->isScale9Enabled());
  EXPECT_EQ(ok->getTitleText(), "确定");
  EXPECT_FLOAT_EQ(ok->getTitleFontSize(), 28.f);
  EXPECT_TRUE(ok->isPressedActionEnabled());
  EXPECT_EQ(ok->getTag(), 7);
  EXPECT_EQ(ok->getLocalZOrder(), 2);

  auto* msg = get<ui::Text>("Text_msg");
  EXPECT_EQ(msg->getString(), "欢迎来到这里！");
  EXPECT_FALSE(msg->isIgnoreContentAdaptWithSize());
  EXPECT_EQ(msg->getContentSize(), (Size{500, 100}));
  EXPECT_EQ(msg->getTextColor(), (Color4B{0x33, 0x33, 0x33, 255}));
  EXPECT_EQ(msg->getTextHorizontalAlignment(), TextHAlignment::Center);

  auto* list = get<ui::ListView>("ListView_content");
  EXPECT_EQ(list->getDirection(), ui::ScrollDirection::Horizontal);
  ASSERT_EQ(list->getItems().size(), 2u);
  EXPECT_EQ(list->getItem(1), result->find("Panel_cell2"));
  EXPECT_FLOAT_EQ(list->getItemsMargin(), 10.f);
  EXPECT_EQ(list->getPadding(), (ui::Padding{10, 0, 10, 0}));
  EXPECT_EQ(list->getGravity(), ui::ListGravity::CenterVertical);
  EXPECT_TRUE(list->isBounceEnabled());

  auto* cards = get<ui::ScrollView>("ScrollView_cards");
  EXPECT_EQ(cards->getInnerContainerSize(), (Size{300, 900}));
  EXPECT_FALSE(cards->isInertiaScrollEnabled());
  Node* bar = result->find("LoadingBar_progress");
  EXPECT_EQ(bar->getParent(), cards->getInnerContainer());
  EXPECT_FLOAT_EQ(get<ui::LoadingBar>("LoadingBar_progress")->getPercent(), 40.f);
  EXPECT_EQ(get<ui::LoadingBar>("LoadingBar_progress")->getDirection(), ui::LoadingBar::Direction::Right);
  EXPECT_FLOAT_EQ(get<ui::Slider>("Slider_volume")->getPercent(), 30.f);
  EXPECT_EQ(get<ui::TextAtlas>("AtlasLabel_score")->getString(), "120");
  EXPECT_EQ(get<ui::TextAtlas>("AtlasLabel_score")->getContentSize(), (Size{30, 16}));

  auto* mobile = get<ui::TextField>("TextField_mobile");
  EXPECT_EQ(mobile->getPlaceholder(), "请输入号码");
  EXPECT_FLOAT_EQ(mobile->getPlaceholderFontSize(), 26.f);
  EXPECT_EQ(mobile->getMaxLength(), 11u);
  EXPECT_EQ(mobile->getInputMode(), ui::InputMode::Phone);
  EXPECT_EQ(mobile->getContentSize(), (Size{525, 82}));
  EXPECT_EQ(mobile->getBackground(), "panel.png");
  EXPECT_TRUE(get<ui::TextField>("TextField_pwd")->isPasswordEnabled());
}

TEST_F(SampleDialog, TheTreeWorksOnStage) {
  testing::Harness h;
  h.runScene(make<Scene>());
  h.scene()->addChild(result->root());
  auto* ok = get<ui::Button>("Button_ok");
  int clicks = 0;
  ok->addClickEventListener([&](ui::Widget*) { ++clicks; });
  // The mask lies below the dialog panel, so the button gets the tap.
  h.tap(ok->convertToWorldSpaceAR({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST(LayoutReader, TheSameFileLoadsAgainIntoAFreshTree) {
  test::FixturePaths paths;
  auto first = loadLayout("view/SampleDialog");
  auto second = loadLayout("view/SampleDialog.layout.json");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first->root(), second->root());
  EXPECT_EQ(second->file(), "view/SampleDialog.layout.json");
}

struct BrokenCase {
  const char* file;
  const char* nodePath;
  const char* message;
};

class BrokenLayouts : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLayouts, GiveAClearErrorNamingTheFileAndNode) {
  test::FixturePaths paths;
  testing::Capture capture;
  const BrokenCase& c = GetParam();
  LoadResult result = loadLayout(std::string("broken/") + c.file);
  ASSERT_FALSE(result);
  const LayoutError& e = result.error();
  EXPECT_EQ(e.file, std::string("broken/") + c.file + ".layout.json");
  EXPECT_EQ(e.nodePath, c.nodePath);
  EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
  EXPECT_NE(e.describe().find(e.file), std::string::npos);
  if (*c.nodePath) {
    EXPECT_NE(e.describe().find(std::string("node ") + c.nodePath), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LayoutReader, BrokenLayouts,
    ::testing::Values(
        BrokenCase{"absent", "", "not found through the search paths"},
        BrokenCase{"bad_json", "", "not valid JSON"},
        BrokenCase{"not_object", "", "must hold a JSON object"},
        BrokenCase{"no_version", "", "format version 1"},
        BrokenCase{"future_version", "", "format version 1"},
        BrokenCase{"no_root", "", "missing 'root'"},
        BrokenCase{"unknown_top_key", "", "unknown key 'extra'"},
        BrokenCase{"missing_sheet", "", "cannot load sprite sheet 'sheets/nothing'"},
        BrokenCase{"unknown_type", "Panel_root/Button_ok", "unknown type 'Buton'"},
        BrokenCase{"missing_type", "Panel_root/Text_a", "missing 'type'"},
        BrokenCase{"unnamed_path", "(root)/[1]/[0]", "bad value for 'fontSize'"},
        BrokenCase{"bad_position", "Panel_root/Button_x", "bad value for 'position'"},
        BrokenCase{"bad_opacity", "Panel_root", "bad value for 'opacity'"},
        BrokenCase{"bad_color", "Panel_root", "bad value for 'color'"},
        BrokenCase{"bad_enum", "ScrollView_a", "one of \"none\", \"vertical\", \"horizontal\", \"both\""},
        BrokenCase{"unknown_property", "Image_a", "unknown property 'imgae' for a ImageView"},
        BrokenCase{"property_of_other_kind", "Text_a", "unknown property 'maxLength'"},
        BrokenCase{"missing_file", "Panel_root/Image_bg", "picture file 'nope.png' not found"},
        BrokenCase{"missing_frame", "Button_a", "sprite frame 'widgets/none.png' not found"},
        BrokenCase{"frame_without_sheet", "Button_a", "not found in the loaded sheets"},
        BrokenCase{"bad_picture", "Button_a", "bad value for 'normal'"},
        BrokenCase{"child_not_object", "Panel_root/[0]", "must be a JSON object"},
        BrokenCase{"children_not_list", "Panel_root", "bad value for 'children'"},
        BrokenCase{"bad_nested", "Panel_root", "unknown property 'colour' for a background"},
        BrokenCase{"atlas_without_map", "Atlas_a", "missing 'charMap'"},
        BrokenCase{"negative_size", "Panel_root", "bad value for 'size'"},
        BrokenCase{"bad_max_length", "TextField_a", "bad value for 'maxLength'"}),
    testsupport::ByName());

TEST(LayoutReader, PercentPositionsFollowTheParentPanelsSizeAndSurviveCloning) {
  LoadResult result = parseLayout(R"({"layout": 1, "root": {"type": "Panel", "size": [400, 200], "children": [
      {"type": "Panel", "name": "Panel_inner", "size": [100, 50], "percentPosition": [0.5, 0.25], "children": [
        {"type": "Node", "name": "Node_far", "position": [7, 8], "percentPosition": [1, 1]}]},
      {"type": "Panel", "name": "Panel_fixed", "position": [3, 4]}]}})",
                                  "percent.layout.json");
  ASSERT_TRUE(result) << result.error().describe();
  auto* inner = result->findAs<ui::Widget>("Panel_inner");
  EXPECT_EQ(inner->getPosition(), (Vec2{200, 50}));
  EXPECT_EQ(result->find("Node_far")->getPosition(), (Vec2{100, 50})) << "the fractions win over the position";
  result->root()->setContentSize({800, 600});
  EXPECT_EQ(inner->getPosition(), (Vec2{400, 150}));
  EXPECT_EQ(result->find("Panel_fixed")->getPosition(), (Vec2{3, 4}));
  inner->setContentSize({10, 10});
  EXPECT_EQ(result->find("Node_far")->getPosition(), (Vec2{10, 10}));
  ui::WidgetPtr copy = result->root()->clone();
  copy->setContentSize({100, 100});
  auto* copied = dynamic_cast<ui::Widget*>(copy->getChildByName("Panel_inner"));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->getPosition(), (Vec2{50, 25}));

  LoadResult bad = parseLayout(R"({"layout": 1, "root": {"type": "Panel", "percentPosition": 0.5}})", "bad.layout.json");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().message.find("bad value for 'percentPosition'"), std::string::npos);
}

TEST(LayoutReader, DeepNestingIsRefusedNotOverflowed) {
  std::string text = R"({"layout": 1, "root": )";
  const int depth = 200;
  for (int i = 0; i < depth; ++i) text += R"({"type": "Node", "children": [)";
  text += R"({"type": "Node"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  text += "}";
  LoadResult result = parseLayout(text, "deep.layout.json");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().message.find("nested deeper"), std::string::npos);
}

TEST(LayoutReader, RandomlyDamagedFilesNeverCrash) {
  test::FixturePaths paths;
  testing::Capture capture;
  std::string good = R"({"layout": 1, "sheets": ["sheets/widgets"], "root": {"type": "Panel", "name": "P",
    "size": [10, 10], "children": [{"type": "Button", "name": "B", "normal": {"frame": "widgets/btn_ok.png"},
    "title": {"text": "x"}}, {"type": "ListView", "margin": 3, "children": [{"type": "Text", "text": "t"}]}]}})";
  ASSERT_TRUE(parseLayout(good, "good"));
  const std::string replacements[] = {"", "0", "-1", "\"\"", "[]", "{}", "null", "1e999", "true"};
  int failures = 0;
  for (std::size_t pos = 0; pos < good.size(); pos += 3) {
    for (const auto& r : replacements) {
      std::string damaged = good.substr(0, pos) + r + good.substr(pos + 1);
      if (!parseLayout(damaged, "damaged")) ++failures;
    }
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace engine::layout
