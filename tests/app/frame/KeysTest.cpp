// Key names, back-key routing and the remote-control focus.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"

namespace {

using engine::KeyCode;
using Keys = FrameTest;

// Several engine keys share a name, and keys without a direction or role of their own, such as A,
// Space and Other, count as ENTER.
TEST(KeyNames, EngineKeysMapToTheSevenNames) {
  const std::pair<KeyCode, const char*> cases[] = {
      {KeyCode::DpadLeft, "LEFT"},     {KeyCode::KeypadLeft, "LEFT"},   {KeyCode::Left, "LEFT"},
      {KeyCode::DpadRight, "RIGHT"},   {KeyCode::KeypadRight, "RIGHT"}, {KeyCode::Right, "RIGHT"},
      {KeyCode::DpadUp, "UP"},         {KeyCode::KeypadUp, "UP"},       {KeyCode::Up, "UP"},
      {KeyCode::DpadDown, "DOWN"},     {KeyCode::KeypadDown, "DOWN"},   {KeyCode::Down, "DOWN"},
      {KeyCode::KeypadHome, "HOME"},   {KeyCode::Home, "HOME"},         {KeyCode::Backspace, "BACK"},
      {KeyCode::Back, "BACK"},         {KeyCode::Escape, "BACK"},       {KeyCode::DpadCenter, "ENTER"},
      {KeyCode::Enter, "ENTER"},       {KeyCode::KeypadEnter, "ENTER"}, {KeyCode::A, "ENTER"},
      {KeyCode::Space, "ENTER"},       {KeyCode::Other, "ENTER"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(BaseScene::keyNameFor(code), name) << engine::keyName(code);
}

// Showing SceneA again restarts the popup numbering for each key. Popups close in order of index:
// the newer A with 3, then B with 2. Only a press that finds no popup reaches the scene's handler.
TEST_F(Keys, BackClosesTheTopmostPopupOnePerPress) {
  for (KeyCode back : {KeyCode::Escape, KeyCode::Backspace, KeyCode::Back}) {
    SCOPED_TRACE(engine::keyName(back));
    auto* s = show("SceneA");
    s->addKeybordEventListener();
    UiMgr::popLayer("PopupA");
    UiMgr::popLayer("PopupB");
    UiMgr::popLayer("PopupA");  // replaces the first A, now on top with index 3
    harness.key(back);
    EXPECT_EQ(UiMgr::getTopLayerName(), "PopupB");
    harness.key(back);
    EXPECT_FALSE(UiMgr::isOpenedLayer());
    EXPECT_EQ(s->backHandlerCalls, 0);
    harness.key(back);
    EXPECT_EQ(s->backHandlerCalls, 1);
  }
}

TEST_F(Keys, WithoutTheListenerKeysDoNothing) {
  auto* s = show("SceneA");
  UiMgr::popLayer("PopupA");
  harness.key(KeyCode::Escape);
  EXPECT_TRUE(UiMgr::isOpenedLayer());
  EXPECT_EQ(s->backHandlerCalls, 0);
}

// SceneB adds no listener of its own, so a call here could come only from one left behind by
// SceneA.
TEST_F(Keys, TheListenerGoesWithItsScene) {
  auto* a = show("SceneA");
  a->addKeybordEventListener();
  auto* b = show("SceneB");
  harness.key(KeyCode::Escape);
  EXPECT_EQ(b->backHandlerCalls, 0);
}

// The button has a click handler, but nothing has given it the focus. Enter therefore has no
// target, and the direction keys must not pick one by themselves.
TEST_F(Keys, WithoutFocusTargetsOnlyBackDoesAnything) {
  auto* s = show("SceneA");
  s->addKeybordEventListener();
  int clicks = 0;
  auto button = UiMgr::createNullBotton(s, 100, 100, 640, 400);
  UiMgr::addTouchEventListener(button.get(), [&](engine::ui::Widget*) { ++clicks; });
  for (KeyCode key : {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down, KeyCode::Home, KeyCode::Enter,
                      KeyCode::DpadCenter}) {
    harness.key(key);
  }
  harness.advance(1.0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(TvMgr::curFocusNode(), nullptr);
  EXPECT_EQ(TvMgr::curFocusEffect(), nullptr);
  EXPECT_EQ(s->backHandlerCalls, 0);
}

// A row of ten cells from x 60 to x 1050, each linked to its right neighbour. The names let a test
// recognise a remembered cell after its scene has gone.
class Focus : public FrameTest {
 protected:
  Focus() {
    s = show("SceneA");
    s->addKeybordEventListener();
    for (int i = 0; i < 10; ++i) {
      auto node = UiMgr::createNullBotton(s, 80, 80, 60.f + 110.f * static_cast<float>(i), 400);
      node->setName("cell" + std::to_string(i));
      cells.push_back(node);
    }
    // The loop stops one short because the last cell has no right neighbour to link to.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
      cells[i]->setProperty(TvMgr::prop::aroundFocus, TvMgr::AroundFocus{{"RIGHT", cells[i + 1]}});
    }
  }

  int focusedIndex() const {
    auto node = TvMgr::curFocusNode();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i] == node) return static_cast<int>(i);
    }
    // No focus, or focus on something outside the row, gives -1.
    return -1;
  }

  HookScene* s = nullptr;
  std::vector<std::shared_ptr<engine::ui::Button>> cells;
};

TEST_F(Focus, HoldingRightMovesAtTheFirstPressEventAndEveryFourth) {
  TvMgr::showTvFocusSign(cells[0]);
  // Holding a key is a run of press events without a release. The focus moves at events 1, 4, 8
  // and 12, so the index reads 1 for events 1 to 3, 2 for 4 to 7 and 3 for 8 to 11.
  const int expected[] = {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4};
  for (int press = 1; press <= 12; ++press) {
    harness.keyDown(KeyCode::Right);
    EXPECT_EQ(focusedIndex(), expected[press - 1]) << "press event " << press;
  }
  harness.keyUp(KeyCode::Right);
  // The release starts the count over, so the next press moves at once, from cell 4 to cell 5.
  harness.key(KeyCode::Right);
  EXPECT_EQ(focusedIndex(), 5);
}

// The frame is a child of the focused cell and 15 larger than it in width and height: 95 for a
// cell of 80. The cell grows to 1.1 while focused and shrinks back when the focus moves on.
TEST_F(Focus, TheFrameSitsOnTheFocusedNode) {
  TvMgr::showTvFocusSign(cells[2]);
  ASSERT_NE(TvMgr::curFocusEffect(), nullptr);
  EXPECT_EQ(TvMgr::curFocusEffect()->getParent(), cells[2].get());
  EXPECT_EQ(TvMgr::curFocusEffect()->getContentSize(), (engine::Size{95, 95}));
  harness.advance(0.3);
  EXPECT_NEAR(cells[2]->getScaleX(), 1.1f, 1e-4);
  harness.key(KeyCode::Right);
  harness.advance(0.3);
  EXPECT_EQ(TvMgr::curFocusEffect()->getParent(), cells[3].get());
  EXPECT_NEAR(cells[2]->getScaleX(), 1.f, 1e-4);
}

TEST_F(Focus, EnterClicksTheFocusedButtonWithoutTheClickSound) {
  int clicks = 0;
  engine::ui::Widget* sender = nullptr;
  UiMgr::addTouchEventListener(cells[1].get(), [&](engine::ui::Widget* w) {
    ++clicks;
    sender = w;
  });
  TvMgr::showTvFocusSign(cells[1]);
  harness.keyDown(KeyCode::Enter);
  harness.keyDown(KeyCode::Enter);  // held: only the first press event clicks
  harness.keyUp(KeyCode::Enter);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sender, cells[1].get());
  // A touch handler is used for the click, but no effect may have been started by it.
  EXPECT_TRUE(effectsPlayed().empty());
}

// On a node with a long-press handler a direction key cannot move at the first event, because it
// may become a long press. The choice falls at the third event or at the release, whichever comes
// first.
TEST_F(Focus, ALongPressRunsAtTheThirdPressEventAndAShortOneMovesAtRelease) {
  std::vector<std::string> longPresses;
  cells[0]->setProperty(TvMgr::prop::longPressDirecKeyHandler,
                        TvMgr::DirectionHandler([&](const std::string& key) { longPresses.push_back(key); }));
  TvMgr::showTvFocusSign(cells[0]);
  harness.key(KeyCode::Right);  // released before the third press event: a move
  EXPECT_EQ(focusedIndex(), 1);
  EXPECT_TRUE(longPresses.empty());
  TvMgr::showTvFocusSign(cells[0]);
  for (int i = 0; i < 3; ++i) harness.keyDown(KeyCode::Right);
  harness.keyUp(KeyCode::Right);
  EXPECT_EQ(longPresses, std::vector<std::string>{"RIGHT"});
  // The long press uses up the key, so its release does not move the focus as well.
  EXPECT_EQ(focusedIndex(), 0);
}

// PopupB opens when there is no current focus. That empty state must not overwrite the cell saved
// for the scene when PopupA opened.
TEST_F(Focus, PopupsSaveTheFocusAndClosingRestoresIt) {
  TvMgr::showTvFocusSign(cells[4]);
  UiMgr::popLayer("PopupA");
  EXPECT_EQ(TvMgr::curFocusNode(), nullptr);
  EXPECT_EQ(TvMgr::curSceneFocusNode(), cells[4]);
  UiMgr::popLayer("PopupB");
  UiMgr::closeLayer("PopupB");
  UiMgr::closeLayer("PopupA");
  // The focus is back as soon as the last popup is closed, without waiting for the animation.
  EXPECT_EQ(TvMgr::curFocusNode(), cells[4]);
  EXPECT_EQ(TvMgr::curFocusEffect()->getParent(), cells[4].get());
}

TEST_F(Focus, ASceneChangeRemembersTheLeavingScenesFocus) {
  TvMgr::showTvFocusSign(cells[6]);
  show("SceneB");
  EXPECT_EQ(TvMgr::curFocusNode(), nullptr);
  // The leaving scene's focus is kept by node name, which stays usable after the node is gone.
  EXPECT_EQ(TvMgr::getSceneLastNodeName("SceneA"), "cell6");
}

}  // namespace
