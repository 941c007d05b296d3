// The message dialog: its button sets, the toast, and when callbacks run.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "app/mgr/UiMgr.h"
#include "app/views/DialogLayer.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Tests start on SceneA with its key listener attached. Without that listener the back key would
// reach neither the dialog nor the scene.
class Dialog : public FrameTest {
 protected:
  Dialog() {
    show("SceneA");
    scene()->addKeybordEventListener();
  }

  // An empty Callback means that the caller gives no callback for that button, and this alone
  // picks the button set. The half second spent here counts towards a toast's two seconds, so the
  // tests that time a toast call showDialog directly.
  std::shared_ptr<DialogLayer> open(const std::string& msg, Callback confirm = {}, Callback cancel = {},
                                    Callback close = {}) {
    auto dialog = std::dynamic_pointer_cast<DialogLayer>(UiMgr::showDialog(msg, confirm, cancel, close));
    harness.advance(0.5);  // popped in
    return dialog;
  }

  static engine::ui::Button* button(const DialogLayer& d, const char* name) {
    return d.field<engine::ui::Button>(name);
  }
  // A closing dialog leaves the UiMgr registry at once but stays a child of the scene until its
  // animation ends. This checks the second state, getLayerByName the first. The caller's shared
  // pointer keeps the dialog alive, so its parent can be read after removal.
  bool onStage(const std::shared_ptr<DialogLayer>& d) const { return d->getParent() == scene(); }
};

// The first three flags say which callbacks are passed in; the fields after them are what the
// dialog must then show.
struct ButtonSet {
  const char* label;
  std::string msg;
  bool confirm, cancel, close;
  bool confirmShown, cancelShown, closeShown;
  float confirmX, confirmScale;
  std::string text;
};

TEST_F(Dialog, ButtonSetsFollowTheCallbacksGiven) {
  // Confirm is visible in every row but the toast, even when no confirm callback is given. A
  // cancel callback moves confirm to x 766.27 and shrinks it to 0.8 to make room; a close callback
  // changes neither.
  const ButtonSet cases[] = {
      {"toast", "", false, false, false, false, false, false, 640, 1, "珀珀拼音欢迎您！"},
      {"confirm only", "好的", true, false, false, true, false, false, 640, 1, "好的"},
      {"confirm and cancel", "退出？", true, true, false, true, true, false, 766.27f, 0.8f, "退出？"},
      {"close only", "提示", false, false, true, true, false, true, 640, 1, "提示"},
      {"all three", "是否确定退出珀珀拼音？", true, true, true, true, true, true, 766.27f, 0.8f,
       "是否确定退出珀珀拼音？"},
      {"cancel only", "x", false, true, false, true, true, false, 766.27f, 0.8f, "x"},
  };
  for (const ButtonSet& c : cases) {
    SCOPED_TRACE(c.label);
    auto noop = [] {};
    // A flag that is off must become an empty Callback, not a function that does nothing, because
    // any non-empty one would count as given.
    auto d = open(c.msg, c.confirm ? Callback(noop) : Callback{}, c.cancel ? Callback(noop) : Callback{},
                  c.close ? Callback(noop) : Callback{});
    EXPECT_EQ(button(*d, "Button_comfirm")->isVisible(), c.confirmShown);
    EXPECT_EQ(button(*d, "Button_cancle")->isVisible(), c.cancelShown);
    EXPECT_EQ(button(*d, "Button_close")->isVisible(), c.closeShown);
    EXPECT_NEAR(button(*d, "Button_comfirm")->getPositionX(), c.confirmX, 0.01);
    EXPECT_FLOAT_EQ(button(*d, "Button_comfirm")->getScaleX(), c.confirmScale);
    EXPECT_EQ(d->field<engine::ui::Text>("Text_msg")->getString(), c.text);
    // Wrapping one side in std::string makes this compare the characters; two plain char pointers
    // would compare addresses.
    EXPECT_EQ(d->isToast(), c.label == std::string("toast"));
    // Waiting 0.4 s lets the closing animation finish, so the next row does not start with the old
    // dialog still on stage.
    UiMgr::closeLayer("DialogLayer");
    harness.advance(0.4);
  }
}

TEST_F(Dialog, AToastClosesItselfAfterTwoSeconds) {
  auto d = std::dynamic_pointer_cast<DialogLayer>(UiMgr::showDialog());
  // The toast is still registered at 1.95 s and gone from the registry at 2.05 s. It leaves the
  // stage later, by 2.4 s, once its closing animation has run.
  harness.advance(1.95);
  EXPECT_EQ(UiMgr::getLayerByName("DialogLayer"), d);
  harness.advance(0.1);
  EXPECT_EQ(UiMgr::getLayerByName("DialogLayer"), nullptr);
  harness.advance(0.35);
  EXPECT_FALSE(onStage(d));
}

TEST_F(Dialog, ADialogWithACallbackNeverClosesByItself) {
  auto d = open("好的", [] {});
  // With the half second in open this makes 5.5 s, well past the two seconds after which a toast
  // would have closed.
  harness.advance(5);
  EXPECT_TRUE(onStage(d));
  EXPECT_EQ(UiMgr::getLayerByName("DialogLayer"), d);
}

// Removal comes about 0.3 s after the press: nothing has run at 0.25 s, and by 0.35 s the one
// matching callback has. The callback itself checks that the dialog has already left the scene.
TEST_F(Dialog, ThePressedButtonsCallbackRunsAfterTheDialogIsGone) {
  struct Case {
    const char* button;
    const char* expected;
  };
  for (const Case& c : {Case{"Button_comfirm", "confirm"}, Case{"Button_cancle", "cancel"},
                        Case{"Button_close", "close"}}) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> ran;
    std::shared_ptr<DialogLayer> d;
    auto record = [&](const char* what) {
      // The dialog is captured by reference because it is assigned only after the three callbacks
      // are built. The label is copied, since it is a parameter that ends when the outer lambda
      // returns.
      return Callback([&, what] {
        ran.push_back(what);
        EXPECT_FALSE(onStage(d)) << "ran before the removal";
      });
    };
    d = open("三个按钮", record("confirm"), record("cancel"), record("close"));
    tapNode(button(*d, c.button));
    // The pressed button stops taking touches at once, long before its callback runs.
    EXPECT_FALSE(button(*d, c.button)->isTouchEnabled());
    harness.advance(0.25);
    EXPECT_TRUE(ran.empty());
    harness.advance(0.1);
    EXPECT_EQ(ran, std::vector<std::string>{c.expected});
    // The confirm callback is dropped after closing, whichever of the three buttons was pressed.
    EXPECT_EQ(d->confirmCallback, nullptr);
  }
}

// Confirm is visible here although just a close callback was given. Pressing it closes the dialog
// and must not fall back to the close callback.
TEST_F(Dialog, ConfirmBesideOnlyACloseCallbackRunsNothing) {
  int closes = 0;
  auto d = open("提示", {}, {}, [&] { ++closes; });
  tapNode(button(*d, "Button_comfirm"));
  harness.advance(0.4);
  EXPECT_FALSE(onStage(d));
  EXPECT_EQ(closes, 0);
}

// The three endings share one counter that is read at the end, so a callback run by any of them
// makes the test fail.
TEST_F(Dialog, EndingsWithoutAPressRunNoCallback) {
  int runs = 0;
  auto count = [&] { ++runs; };
  // Back key.
  open("a", count, count, count);
  harness.key(engine::KeyCode::Escape);
  harness.advance(0.4);
  // Replaced by another dialog.
  auto replaced = open("b", count, count, count);
  // Opening under the same name replaces the dialog that is still open, which closes without a
  // press.
  open("c", count);
  harness.advance(0.4);
  EXPECT_FALSE(onStage(replaced));
  // Scene change.
  open("d", count, count, count);
  show("SceneB");
  harness.advance(0.4);
  EXPECT_EQ(runs, 0);
}

TEST_F(Dialog, TheBackKeyClosesAToastEarly) {
  auto d = std::dynamic_pointer_cast<DialogLayer>(UiMgr::showDialog("网络异常，请检查网络设置后重试。"));
  harness.advance(0.5);
  // The toast is half a second old, so its own timer cannot be what closes it. The registry entry
  // goes with the key press, the node after the animation.
  harness.key(engine::KeyCode::Backspace);
  EXPECT_EQ(UiMgr::getLayerByName("DialogLayer"), nullptr);
  harness.advance(0.35);
  EXPECT_FALSE(onStage(d));
}

// The first toast's timer would end at 2.0 s. Replaced at 1.8 s, the toast is still animating out
// at that moment; replaced at 1.0 s, it has long left the stage. In neither case may the timer
// close the newer dialog, which has the same name.
TEST_F(Dialog, AToastsSelfCloseNeverClosesANewerDialog) {
  struct Case {
    const char* label;
    double replaceAt;  // seconds after the toast opened
    bool newerIsToast;
  };
  for (const Case& c : {Case{"dialog at 1.8 s", 1.8, false}, Case{"toast at 1.0 s", 1.0, true},
                        Case{"dialog at 1.0 s", 1.0, false}}) {
    SCOPED_TRACE(c.label);
    auto toast = std::dynamic_pointer_cast<DialogLayer>(UiMgr::showDialog("toast"));
    harness.advance(c.replaceAt);
    auto newer = std::dynamic_pointer_cast<DialogLayer>(
        c.newerIsToast ? UiMgr::showDialog("newer") : UiMgr::showDialog("newer", [] {}));
    // The clock ends at 2.25 s after the first toast opened in each case: 1.8 + 0.45 or 1.0 +
    // 1.25.
    harness.advance(2.05 - c.replaceAt + 0.2);  // past the first toast's 2 s
    EXPECT_FALSE(onStage(toast));
    EXPECT_EQ(UiMgr::getLayerByName("DialogLayer"), newer);
    EXPECT_FALSE(newer->isClosing());
    if (c.newerIsToast) {
      // The newer toast is 1.25 s old here; another 1.2 s brings it to 2.45 s, past its own limit.
      harness.advance(c.replaceAt + 0.2);  // the newer toast's own 2 s
      EXPECT_EQ(UiMgr::getLayerByName("DialogLayer"), nullptr);
    }
    UiMgr::closeLayer("DialogLayer");
    harness.advance(0.4);
  }
}

// Counted from the first press, the second dialog opens at 0.1 s and is answered at 0.25 s. At
// 0.35 s the first has finished and the second has not; by 0.65 s both have. Callbacks shared
// between dialogs would run the wrong one or none.
TEST_F(Dialog, EachDialogRunsOnlyItsOwnPressedCallback) {
  std::vector<std::string> ran;
  auto first = open("first", [&] { ran.push_back("first confirm"); });
  tapNode(button(*first, "Button_comfirm"));
  harness.advance(0.1);
  // A second dialog opens and is answered while the first is still closing.
  auto second = std::dynamic_pointer_cast<DialogLayer>(
      UiMgr::showDialog("second", [&] { ran.push_back("second confirm"); }, [&] { ran.push_back("second cancel"); }));
  harness.advance(0.15);
  tapNode(button(*second, "Button_cancle"));
  harness.advance(0.1);
  EXPECT_EQ(ran, std::vector<std::string>{"first confirm"});
  harness.advance(0.3);
  EXPECT_EQ(ran, (std::vector<std::string>{"first confirm", "second cancel"}));
}

TEST_F(Dialog, OnlyTheFirstPressCounts) {
  std::vector<std::string> ran;
  auto d = open("x", [&] { ran.push_back("confirm"); }, [&] { ran.push_back("cancel"); });
  tapNode(button(*d, "Button_comfirm"));
  // The dialog is still on stage 0.05 s after the press, so the next two taps land on buttons that
  // are visible but no longer answer.
  harness.advance(0.05);
  tapNode(button(*d, "Button_comfirm"));
  tapNode(button(*d, "Button_cancle"));
  harness.advance(0.4);
  EXPECT_EQ(ran, std::vector<std::string>{"confirm"});
}

TEST_F(Dialog, TheLayoutPopsInAfterATenthOfASecond) {
  auto d = UiMgr::showDialog("x", [] {});
  // After one frame the mask has its full opacity while the layout is still invisible. The layout
  // turns opaque just after 0.1 s and then settles to scale 1.
  harness.frames(1);
  EXPECT_EQ(d->csbNode()->getOpacity(), 0);
  EXPECT_EQ(d->maskLayer()->getOpacity(), BaseLayer::kMaskOpacity);
  harness.advance(0.12);
  EXPECT_EQ(d->csbNode()->getOpacity(), 255);
  harness.advance(0.4);
  EXPECT_NEAR(d->csbNode()->getScaleX(), 1.f, 1e-4);
}

}  // namespace
