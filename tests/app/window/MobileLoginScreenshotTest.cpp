// The login scene's three panels in a real window on 16:9 and 4:3 frames:
// each text box's white background drawn beside its label, inside the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PopupWindow.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/mobileLoginScene.h"
#include "engine/ui/TextField.h"
#include "src/config.h"
#include "tests/engine/platform/window/PixelCheck.h"

using namespace engine;

namespace {

constexpr Color4B kBoxWhite{255, 255, 255, 255};

struct Frame {
  int width, height;
  const char* suffix;
};

void PrintTo(const Frame& frame, std::ostream* out) { *out << frame.width << "x" << frame.height; }

Rect worldBox(const Node& node) {
  const Size s = node.getContentSize();
  const Vec2 a = node.convertToWorldSpace({0, 0});
  const Vec2 b = node.convertToWorldSpace({s.width, s.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class MobileLoginWindow : public PopupWindowTest, public ::testing::WithParamInterface<Frame> {
 protected:
  void SetUp() override {
    PopupWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const Frame frame = GetParam();
    if (frame.width != kWidth || frame.height != kHeight) reopenWindow(frame.width, frame.height);
    if (HasFatalFailure()) return;
    scale = float(frame.width) / config::visibleSize().width;
  }

  // White pixels inside the box, its rim left out, as a share of its area.
  float whiteShare(const Image& shot, const Node& box) const {
    Rect r = worldBox(box);
    r = {r.origin.x + 8, r.origin.y + 8, r.size.width - 16, r.size.height - 16};
    const Rect px{r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale};
    const float area = px.size.width * px.size.height;
    return area > 0 ? float(pixels::count(shot, px, kBoxWhite, 12)) / area : 0.f;
  }

  float scale = 1.f;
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
    void (mobileLoginScene::*show)();
    std::vector<std::pair<const char*, const char*>> boxes;
  } panels[] = {
      {"Code", &mobileLoginScene::changToCodeLogin, {{"mobileBox1", "mobileLabel1"}, {"codeBox1", "codeLabel1"}}},
      {"Password", &mobileLoginScene::changeToPasswordLogin, {{"accountBox", "accountLabel"}, {"pwdBox", "pwdLabel"}}},
      {"Reset",
       &mobileLoginScene::changeToRetrievePwd,
       {{"mobileBox2", "mobileLabel2"}, {"codeBox2", "codeLabel2"}, {"newPasswordBox", "newPasswordLabel"}}},
  };
  const Rect screen{0, 0, config::visibleSize().width, config::visibleSize().height};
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
      EXPECT_TRUE(screen.containsPoint({b.getMaxX(), b.getMaxY()}) && screen.containsPoint({l.getMinX(), b.getMinY()}))
          << boxName << " inside the screen";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, MobileLoginWindow,
                         ::testing::Values(Frame{1280, 720, "_16x9"}, Frame{1024, 768, "_4x3"}));

}  // namespace
