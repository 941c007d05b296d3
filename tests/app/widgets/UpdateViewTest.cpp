// XXGetRoot: the widget named root stretched over the window as it is at
// each call, children placed by fractions following it, the named widgets
// collected, and the faults logged: a missing name, a layout without root, a
// layout that does not load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/updateview.h"
#include "engine/fs/SearchPaths.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "src/config.h"

namespace {

class UpdateViewTest : public ::testing::Test {
 protected:
  // Search paths and config are shared by the whole process. The old roots are saved before being
  // replaced, and the destructor puts them back, so tests that run later do not see the fixture
  // folder or a fitted frame.
  UpdateViewTest() {
    saved_ = engine::fs::searchPaths().roots();
    engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/tests/app/widgets/fixtures/", POPOLO_SOURCE_DIR "/res/"});
    config::reset();
    harness.runScene(engine::make<engine::Scene>());
  }
  ~UpdateViewTest() override {
    engine::fs::searchPaths().set(saved_);
    config::reset();
  }
  engine::Node* scene() const { return harness.scene(); }

  // Declared before the harness, so it is built first and destroyed last and outlives everything
  // the harness runs.
  engine::testing::Capture capture;
  engine::testing::Harness harness;
  std::vector<std::string> saved_;
};

engine::Vec2 placeOf(const updateview::Children& children, const std::string& name) {
  return children.at(name)->getPosition();
}

}  // namespace

TEST_F(UpdateViewTest, StretchesRootOverTheWindowOfEachCallAndCollectsTheNamedWidgets) {
  struct Case {
    float frameW, frameH;
  } frames[] = {{1920, 1080}, {1024, 768}, {1280, 800}};
  for (const auto& f : frames) {
    config::fitFrame(f.frameW, f.frameH);
    // Read after fitFrame, because the visible size depends on the frame just fitted. Reading it
    // once before the loop would compare against a stale window.
    const engine::Size window = harness.director().getVisibleSize();
    // The layout is named here with a leading res/ and in the later tests without it; both forms
    // have to load.
    engine::NodePtr node =
        updateview::XXGetRoot("res/widgets/stretch", {"Panel_centre", "Panel_corner", "Panel_fixed"}, scene());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), scene());
    const updateview::Children children = updateview::XXChildren(*node);
    // The three names asked for and root, which is collected without being asked for.
    EXPECT_EQ(children.size(), 4u);
    EXPECT_EQ(children.at("root")->getContentSize(), window) << f.frameW;
    EXPECT_EQ(placeOf(children, "Panel_centre"), (engine::Vec2{window.width / 2, window.height / 2})) << f.frameW;
    EXPECT_EQ(placeOf(children, "Panel_corner"), (engine::Vec2{window.width, window.height})) << f.frameW;
    // A child placed by plain coordinates stays put, whatever size root is stretched to.
    EXPECT_EQ(placeOf(children, "Panel_fixed"), (engine::Vec2{10, 20}));
    node->removeFromParent();
  }
}

TEST_F(UpdateViewTest, APanelPlacesItsChildrenAgainWhenItsSizeChanges) {
  engine::NodePtr node = updateview::XXGetRoot("widgets/stretch", {"Panel_centre"}, scene());
  ASSERT_NE(node, nullptr);
  const updateview::Children children = updateview::XXChildren(*node);
  // Resizing root directly, with no further XXGetRoot call, must place the child again: half of
  // 600x400 is (300, 200).
  children.at("root")->setContentSize({600, 400});
  EXPECT_EQ(placeOf(children, "Panel_centre"), (engine::Vec2{300, 200}));
}

TEST_F(UpdateViewTest, AMissingNameIsLoggedAndLeftOut) {
  // One name exists and one does not, to show that a missing widget neither fails the call nor
  // keeps the others from being collected.
  engine::NodePtr node = updateview::XXGetRoot("widgets/stretch", {"Panel_centre", "Button_gone"}, scene());
  ASSERT_NE(node, nullptr);
  const updateview::Children children = updateview::XXChildren(*node);
  EXPECT_EQ(children.count("Button_gone"), 0u);
  EXPECT_EQ(children.count("Panel_centre"), 1u);
  EXPECT_TRUE(capture.logged("Button_gone"));
}

TEST_F(UpdateViewTest, ALayoutWithoutRootIsLoggedLeftUnstretchedAndStillAnswered) {
  config::fitFrame(1920, 1080);
  engine::NodePtr node = updateview::XXGetRoot("widgets/rootless", {"Panel_inner"}, scene());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getParent(), scene());
  // The layout keeps its own 300x200 instead of taking the window's size, and the inner panel is
  // still placed by its fractions, at (150, 100).
  EXPECT_EQ(node->getContentSize(), (engine::Size{300, 200}));
  const updateview::Children children = updateview::XXChildren(*node);
  EXPECT_EQ(children.count("root"), 0u);
  EXPECT_EQ(placeOf(children, "Panel_inner"), (engine::Vec2{150, 100}));
  EXPECT_TRUE(capture.logged("no widget named root"));
}

TEST_F(UpdateViewTest, ALayoutThatFailsToLoadIsLoggedAndAnswersNull) {
  // Counted beforehand so that a node attached to the parent before the load failed would be
  // noticed.
  const std::size_t before = scene()->getChildren().size();
  EXPECT_EQ(updateview::XXGetRoot("widgets/none", {"root"}, scene()), nullptr);
  EXPECT_EQ(scene()->getChildren().size(), before);
  EXPECT_TRUE(capture.logged("widgets/none.layout.json"));
  // A node that did not come from XXGetRoot answers with an empty collection, not an error.
  EXPECT_TRUE(updateview::XXChildren(*scene()).empty());
}
