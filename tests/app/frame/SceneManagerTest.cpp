// Scene changes and the registry of open popups.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/views/DialogLayer.h"
#include "engine/testing/Capture.h"
#include "engine/ui/Button.h"

namespace {

using SceneManager = FrameTest;

// Copies the entries logged since a remembered length, so later hooks do not change the result.
// The start must not exceed the log's size.
std::vector<std::string> from(const HookLog& log, std::size_t start) {
  return {log->begin() + static_cast<std::ptrdiff_t>(start), log->end()};
}

// With no scene before it there are no exit hooks to run, and the last scene name is empty, not an
// empty string.
TEST_F(SceneManager, TheFirstSceneGetsOnlyItsEnterHooks) {
  show("SceneA");
  EXPECT_EQ(*log, (std::vector<std::string>{"SceneA:ctor", "SceneA:onEnter", "SceneA:onEnterTransitionFinish"}));
  EXPECT_EQ(UiMgr::curSceneName(), "SceneA");
  EXPECT_FALSE(UiMgr::lastSceneName());
}

// Every scene, the first one included, enters after the registry is reset
// for it: a popup opened from an enter hook stays registered.
TEST_F(SceneManager, EnterHooksSeeTheNewSceneRegistered) {
  // Opens a popup from inside the enter hook. If the registry were reset after this hook, the
  // popup would be on stage but forgotten.
  struct Opener : HookScene {
    using HookScene::HookScene;
    void onEnterTransitionFinish() override {
      HookScene::onEnterTransitionFinish();
      nameInHook = UiMgr::curSceneName();
      UiMgr::popLayer("PopupA");
    }
    std::string nameInHook;
  };
  for (int change = 0; change < 2; ++change) {
    SCOPED_TRACE(change == 0 ? "first scene" : "later scene");
    std::shared_ptr<Opener> opener;
    // The factory stores the scene it builds, as showScene does not hand it out. Registering again
    // in the second pass binds the factory to that pass's own variable.
    registerScene("Opener", [&](const Args&) { return opener = engine::make<Opener>("Opener", log); });
    UiMgr::showScene("Opener");
    harness.frames(1);
    ASSERT_TRUE(opener);
    EXPECT_EQ(opener->nameInHook, "Opener");
    EXPECT_TRUE(UiMgr::isOpenedLayer());
    EXPECT_EQ(UiMgr::getTopLayerName(), std::optional<std::string>("PopupA"));
  }
}

// The change has two halves. showScene builds the new scene at once, and the next frame runs the
// old scene's exit hooks and cleanup, then the new scene's enter hooks.
TEST_F(SceneManager, HookOrderAtASceneChangeWithPopupsOpen) {
  show("SceneA");
  auto a = UiMgr::popLayer("PopupA");
  auto b = UiMgr::popLayer("PopupB");
  harness.frames(1);
  // The log already holds SceneA's entries; the mark lets the checks below see just the change.
  const std::size_t mark = log->size();

  UiMgr::showScene("SceneB");
  // The new scene is built inside showScene, while the old one still runs.
  EXPECT_EQ(from(log, mark), (std::vector<std::string>{"SceneB:ctor"}));
  EXPECT_TRUE(a->isRunning());
  harness.frames(1);
  EXPECT_EQ(from(log, mark),
            (std::vector<std::string>{"SceneB:ctor", "SceneA:onExitTransitionStart", "SceneA:onExit", "SceneA:cleanup",
                                      "SceneB:onEnter", "SceneB:onEnterTransitionFinish"}));
  // The popups left with the old scene, without closing one by one.
  EXPECT_FALSE(a->isRunning());
  EXPECT_FALSE(b->isClosing());
  EXPECT_FALSE(UiMgr::isOpenedLayer());
  // The popup numbering starts again at 1 with the new scene.
  EXPECT_EQ(UiMgr::popLayer("PopupA")->layerIndex, 1);
  EXPECT_EQ(UiMgr::lastSceneName(), "SceneA");
  EXPECT_EQ(UiMgr::curSceneName(), "SceneB");
}

// Listeners and effects of the old scene are cleared before the factory runs. Done the other way
// round, the clearing would also remove the listener and stop the sound that the new scene sets up
// while being built.
TEST_F(SceneManager, ClearingHappensBeforeTheNewSceneIsBuilt) {
  show("SceneA");
  int oldHeard = 0, newHeard = 0;
  theApp().pushCenter->addListener("updated_user_info", [&](const EventArgs&) { ++oldHeard; }, this);
  AudioMgr::playEffect("sound/dongdong.ogg");
  registerScene("SceneB", [&](const Args&) {
    theApp().pushCenter->addListener("updated_user_info", [&](const EventArgs&) { ++newHeard; }, &newHeard);
    AudioMgr::playEffect("sound/popolopinyin.ogg");
    return engine::make<HookScene>("SceneB", log);
  });
  UiMgr::showScene("SceneB");
  theApp().pushCenter->pushEvent("updated_user_info");
  // No frame has been played yet, so the old listener is already gone while the old scene is still
  // running.
  EXPECT_EQ(oldHeard, 0);
  EXPECT_EQ(newHeard, 1);
  EXPECT_FALSE(AudioMgr::isPlaying("sound/dongdong.ogg"));
  EXPECT_TRUE(AudioMgr::isPlaying("sound/popolopinyin.ogg"));
}

// The name is looked up before anything is touched. After the failed calls the listener, the
// sound, the open popup and the scene name must be as they were.
TEST_F(SceneManager, UnknownNamesFailBeforeAnythingIsCleared) {
  show("SceneA");
  auto popup = UiMgr::popLayer("PopupA");
  int heard = 0;
  theApp().pushCenter->addListener("updated_user_info", [&](const EventArgs&) { ++heard; }, this);
  AudioMgr::playEffect("sound/dongdong.ogg");

  EXPECT_THROW(UiMgr::showScene("NoSuchScene"), std::runtime_error);
  EXPECT_THROW(UiMgr::popLayer("NoSuchPopup"), std::runtime_error);
  try {
    UiMgr::showScene("pinyinCourse.step9.Nothing");
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("pinyinCourse.step9.Nothing"), std::string::npos);
  }

  theApp().pushCenter->pushEvent("updated_user_info");
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(AudioMgr::isPlaying("sound/dongdong.ogg"));
  EXPECT_EQ(UiMgr::getLayerByName("PopupA"), popup);
  // PopupA took index 1; the failed popup did not use up the next one.
  EXPECT_EQ(UiMgr::layerIndex(), 2);
  EXPECT_EQ(UiMgr::curSceneName(), "SceneA");
}

// The whole string is the key, and its dots have no meaning to the registry.
TEST_F(SceneManager, DottedNamesAreNames) {
  registerScene("pinyinCourse.step3.Writing", [this](const Args&) { return engine::make<HookScene>("W", log); });
  show("pinyinCourse.step3.Writing");
  EXPECT_EQ(UiMgr::curSceneName(), "pinyinCourse.step3.Writing");
}

// Arguments are read by position. A value of another type throws, while a position past the end
// gives the default passed in, here 9 for position 3 of an empty list.
TEST_F(SceneManager, SceneArgumentsReachTheConstructor) {
  std::string seen;
  registerScene("SceneB", [&](const Args& args) {
    seen = argAt<std::string>(args, 0) + "/" + std::to_string(argAt<int>(args, 1));
    return engine::make<HookScene>("SceneB", log);
  });
  UiMgr::showScene("SceneB", {std::string("lesson"), 7});
  EXPECT_EQ(seen, "lesson/7");
  EXPECT_THROW(argAt<int>(Args{std::string("x")}, 0), std::invalid_argument);
  EXPECT_EQ(argAt<int>(Args{}, 3, 9), 9);
}

struct PopupStep {
  enum { Open, Close } action;
  const char* name;
};

// A null top means that no popup is left open. The next index is the number the following popup
// would get, which tells more than the open popups do once some have closed.
struct PopupCase {
  const char* label;
  std::vector<PopupStep> steps;
  std::vector<std::pair<std::string, int>> registered;  // name -> index
  const char* top;
  int nextIndex;
};

// Opening takes the next number and closing gives none back. For A, B, A the second A gets 3 and
// replaces the first, B keeps 2, and the next number is 4.
TEST_F(SceneManager, PopupIndexRules) {
  const PopupCase cases[] = {
      {"one", {{PopupStep::Open, "PopupA"}}, {{"PopupA", 1}}, "PopupA", 2},
      {"two", {{PopupStep::Open, "PopupA"}, {PopupStep::Open, "PopupB"}}, {{"PopupA", 1}, {"PopupB", 2}}, "PopupB", 3},
      {"A B A",
       {{PopupStep::Open, "PopupA"}, {PopupStep::Open, "PopupB"}, {PopupStep::Open, "PopupA"}},
       {{"PopupA", 3}, {"PopupB", 2}},
       "PopupA",
       4},
      {"close does not reuse",
       {{PopupStep::Open, "PopupA"}, {PopupStep::Close, "PopupA"}, {PopupStep::Open, "PopupB"}},
       {{"PopupB", 2}},
       "PopupB",
       3},
      {"close unknown", {{PopupStep::Open, "PopupA"}, {PopupStep::Close, "PopupB"}}, {{"PopupA", 1}}, "PopupA", 2},
      {"all closed", {{PopupStep::Open, "PopupA"}, {PopupStep::Close, "PopupA"}}, {}, nullptr, 2},
  };
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Showing the scene again empties the registry and restarts the numbering, so the cases do not
    // affect one another.
    show("SceneA");
    for (const PopupStep& step : c.steps) {
      if (step.action == PopupStep::Open) {
        UiMgr::popLayer(step.name);
      } else {
        UiMgr::closeLayer(step.name);
      }
    }
    for (const auto& [name, index] : c.registered) {
      ASSERT_NE(UiMgr::getLayerByName(name), nullptr) << name;
      EXPECT_EQ(UiMgr::getLayerByName(name)->layerIndex, index) << name;
    }
    // The loop above checks nothing for an empty list, so this line covers the case where all
    // popups are closed.
    EXPECT_EQ(UiMgr::isOpenedLayer(), !c.registered.empty());
    EXPECT_EQ(UiMgr::getTopLayerName(), c.top ? std::optional<std::string>(c.top) : std::nullopt);
    EXPECT_EQ(UiMgr::layerIndex(), c.nextIndex);
  }
}

// The replaced popup stays on stage for its closing animation and is gone by 0.35 s. The new one
// is added as the last child, so it covers both the closing one and PopupB.
TEST_F(SceneManager, AReplacedPopupClosesWithItsAnimationAndTheNewOneDrawsOnTop) {
  auto* s = show("SceneA");
  auto first = UiMgr::popLayer("PopupA");
  auto b = UiMgr::popLayer("PopupB");
  auto second = UiMgr::popLayer("PopupA");
  EXPECT_TRUE(first->isClosing());
  EXPECT_EQ(first->getParent(), s);
  EXPECT_EQ(s->getChildren().back(), second);
  harness.advance(0.35);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(second->getParent(), s);
  EXPECT_EQ(b->getParent(), s);
}

// Unregistering and removal are separate moments: the name is free at once, the node goes between
// 0.25 s and 0.35 s. When the old popup is finally removed, it must not unregister the new one
// that took its name meanwhile.
TEST_F(SceneManager, ClosingUnregistersAtOnceAndRemovesAfterTheAnimation) {
  auto* s = show("SceneA");
  auto popup = UiMgr::popLayer("PopupA");
  engine::testing::Capture capture;
  UiMgr::closeLayer("PopupA");
  EXPECT_TRUE(capture.logged(">>>>>>>>>>关闭PopupA"));
  EXPECT_FALSE(UiMgr::isOpenedLayer());
  // A popup of the same name opened meanwhile is registered and shown.
  auto next = UiMgr::popLayer("PopupA");
  harness.advance(0.25);
  EXPECT_EQ(popup->getParent(), s);
  harness.advance(0.1);
  EXPECT_EQ(popup->getParent(), nullptr);
  EXPECT_EQ(UiMgr::getLayerByName("PopupA"), next);
  EXPECT_EQ(next->getParent(), s);
}

// The button lies under the popup. A tap while the popup is open and another 0.2 s into its
// closing must both be swallowed; at 0.4 s the popup is gone and the tap counts.
TEST_F(SceneManager, TheMaskOfAClosingPopupStillSwallowsTouches) {
  auto* s = show("SceneA");
  auto button = UiMgr::createNullBotton(s, 200, 200, 640, 400);
  int clicks = 0;
  UiMgr::addTouchEventListener(button.get(), [&](engine::ui::Widget*) { ++clicks; });
  UiMgr::popLayer("PopupA");
  harness.frames(1);
  harness.tap(640, 400);
  UiMgr::closeLayer("PopupA");
  harness.advance(0.2);
  harness.tap(640, 400);
  EXPECT_EQ(clicks, 0);
  harness.advance(0.2);
  harness.tap(640, 400);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneManager, TheLoadingMaskDrawsAbovePopups) {
  auto* s = show("SceneA");
  UiMgr::popLayer("PopupA");
  s->showLoadingMask(127.5f, false);
  // This popup is added after the loading mask, so the mask can stay last only through its higher
  // z-order.
  UiMgr::popLayer("PopupB");
  EXPECT_EQ(s->getChildren().back()->getName(), "loadingMask");
  EXPECT_EQ(s->getChildren().back()->getLocalZOrder(), BaseScene::kLoadingMaskZOrder);
}

// SceneA was on stage before the reset, yet SceneB then counts as the first scene and has no last
// scene name.
TEST_F(SceneManager, AResetForgetsTheSceneNamesAndTheRegistry) {
  show("SceneA");
  UiMgr::popLayer("PopupA");
  UiMgr::reset();
  EXPECT_FALSE(UiMgr::isOpenedLayer());
  EXPECT_FALSE(UiMgr::isShowedScene());
  show("SceneB");
  EXPECT_FALSE(UiMgr::lastSceneName());
}

}  // namespace
