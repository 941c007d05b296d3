// The login scene's three panels and the login popup in a real window on 16:9
// and 4:3 frames: each text box's white background drawn beside its label,
// inside the screen; the popup with a tip and its countdown running in red.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PopupWindow.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/mobileLoginScene.h"
#include "app/utils/Countdown.h"
#include "app/utils/ResendWait.h"
#include "app/views/mobileLoginLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "src/config.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

// Each test opens its screen through UiMgr, lets it run for a set time with shoot, and then judges
// the returned picture together with the live nodes. Node boxes come from worldBox in design
// points, and the fixture scales them to the picture's pixels before counting colours. The colour
// checks are shares of a box's area, so the same bounds serve both frame sizes. The resend wait
// and the countdown are static and outlive a test, so the fixture clears them around each one.
constexpr Color4B kBoxWhite{255, 255, 255, 255};
constexpr Color4B kCountdownRed{255, 39, 39, 255};
constexpr Color4B kTipBack{60, 40, 30, 255};

class MobileLoginWindow : public FramedWindowTest {
 protected:
  // A fatal failure in the base SetUp only leaves that function, so it is checked here before
  // going on.
  void SetUp() override {
    FramedWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ResendWait::reset();
  }
  void TearDown() override {
    Countdown::remove_scheduler();
    ResendWait::reset();
    PopupWindowTest::TearDown();
  }

  // Pixels of the node's box (shrunk by `inset` design pixels) within
  // `tolerance` of `colour`, as a share of its area.
  float share(const Image& shot, const Node& node, Color4B colour, int tolerance, float inset) const {
    // The inset is taken off in design points and scaled afterwards: a 300 x 60 box with inset 8
    // is counted over 284 x 44 points. If the inset uses up exactly one side, the area is 0 and
    // the share is 0, with no division.
    Rect r = worldBox(node);
    r = {r.origin.x + inset, r.origin.y + inset, r.size.width - 2 * inset, r.size.height - 2 * inset};
    const Rect px{r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale};
    const float area = px.size.width * px.size.height;
    return area > 0 ? float(pixels::count(shot, px, colour, tolerance)) / area : 0.f;
  }
  // White pixels inside the box, its rim left out, as a share of its area.
  float whiteShare(const Image& shot, const Node& box) const { return share(shot, box, kBoxWhite, 12, 8); }
  bool onScreen(const Rect& r) const {
    const Rect screen{0, 0, config::visibleSize().width, config::visibleSize().height};
    // The rectangle is upright, so two opposite corners inside the screen put all of it inside.
    return screen.containsPoint({r.getMinX(), r.getMinY()}) && screen.containsPoint({r.getMaxX(), r.getMaxY()});
  }

};

TEST_P(MobileLoginWindow, EachPanelDrawsItsBoxesBesideTheirLabels) {
  UiMgr::showScene("mobileLoginScene");
  shoot(0.2);
  auto* login = dynamic_cast<mobileLoginScene*>(harness.scene());
  ASSERT_NE(login, nullptr);
  login->onClickCheckBox();
  login->onClickCheckBox();  // unticked again: the hint shows
  struct Panel {
    const char* name;
    // A member pointer, so the loop below can switch one and the same scene from panel to panel.
    void (mobileLoginScene::*show)();
    std::vector<std::pair<const char*, const char*>> boxes;
  } panels[] = {
      {"Code", &mobileLoginScene::changToCodeLogin, {{"mobileBox1", "mobileLabel1"}, {"codeBox1", "codeLabel1"}}},
      {"Password", &mobileLoginScene::changeToPasswordLogin, {{"accountBox", "accountLabel"}, {"pwdBox", "pwdLabel"}}},
      {"Reset",
       &mobileLoginScene::changeToRetrievePwd,
       {{"mobileBox2", "mobileLabel2"}, {"codeBox2", "codeLabel2"}, {"newPasswordBox", "newPasswordLabel"}}},
  };
  for (const auto& panel : panels) {
    SCOPED_TRACE(panel.name);
    (login->*panel.show)();
    const Image shot = shoot(0.3);
    keep(shot, std::string("MobileLogin") + panel.name + GetParam().suffix + ".png");
    for (const auto& [boxName, labelName] : panel.boxes) {
      auto* box = login->box(boxName);
      auto* label = login->field(labelName);
      ASSERT_NE(box, nullptr);
      EXPECT_GT(whiteShare(shot, *box), 0.9f) << boxName;
      const Rect b = worldBox(*box);
      const Rect l = worldBox(*label);
      EXPECT_GE(b.getMinX(), l.getMaxX() - 1) << boxName << " stands right of its label";
      EXPECT_LT(std::abs(b.getMidY() - l.getMidY()), 1.f) << boxName;
      // The rectangle runs from the label's left edge to the box's right edge, so one check covers
      // the pair's width: a label at 100 to 220 and a box at 230 to 600 give 100 to 600.
      EXPECT_TRUE(onScreen({l.getMinX(), b.getMinY(), b.getMaxX() - l.getMinX(), b.size.height}))
          << boxName << " inside the screen";
    }
  }
}

TEST_P(MobileLoginWindow, ThePopupWithATipAndARunningCountdown) {
  // The returned pointer is a temporary, so layer is only borrowed and relies on the open popup
  // staying alive.
  auto* layer = dynamic_cast<mobileLoginLayer*>(UiMgr::popLayer(mobileLoginLayer::kName).get());
  ASSERT_NE(layer, nullptr);
  shoot(0.5);
  layer->accountEditBox()->setString("13800000000");
  ResendWait::start(ResendWait::Purpose::Login);  // a code asked for just now: nothing goes out
  layer->onClickgetCodeBtn();
  shoot(1.5);
  layer->showErrorTip(mobileLoginLayer::kEnterCode);
  const Image shot = shoot(0.7);
  keep(shot, std::string("MobileLoginPopup") + GetParam().suffix + ".png");

  auto* countdown = layer->field<ui::Text>("Text_djs");
  // The two shoots after the click run 1.5 + 0.7 = 2.2 seconds, two whole seconds down from 60.
  // Changing either length can change this text.
  EXPECT_EQ(countdown->getString(), "58s");
  EXPECT_GT(share(shot, *countdown, kCountdownRed, 40, 0), 0.015f) << "the countdown is drawn in red";
  for (Node* box : {static_cast<Node*>(layer->accountEditBox()), static_cast<Node*>(layer->codeEditBox())}) {
    SCOPED_TRACE(box->getName());
    // Looser than the scene's 0.9, as the strokes of the number entered above take white from the
    // account box.
    EXPECT_GT(whiteShare(shot, *box), 0.7f) << "the box's white frame behind it";
    EXPECT_TRUE(onScreen(worldBox(*box)));
  }
  EXPECT_GT(share(shot, *layer->field("Image_back"), kTipBack, 60, 20), 0.4f) << "the tip's background";
}

INSTANTIATE_TEST_SUITE_P(Frames, MobileLoginWindow,
                         ::testing::Values(WindowFrame{1280, 720, "_16x9"}, WindowFrame{1024, 768, "_4x3"}),
                         [](const ::testing::TestParamInfo<WindowFrame>& info) {
                           // Test names must be unique within the suite, so two frames of the same
                           // size would clash here.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
