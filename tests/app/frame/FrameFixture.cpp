/*
 * Builds the app around headless audio and local settings, and gives tests scenes that write down
 * their life cycle. The constructor resets config and managers, points the services at the
 * fixture's own objects, creates the app and then registers screens. Tests show a scene through
 * UiMgr, play frames, and read the shared log or the audio record. The destructor undoes this
 * before those objects die.
 */
#include "FrameFixture.h"

#include "app/app/Services.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "engine/fs/SearchPaths.h"
#include "src/config.h"

HookScene::HookScene(std::string tag, HookLog log) : tag_(std::move(tag)), log_(std::move(log)) {
  log_->push_back(tag_ + ":ctor");
}

void HookScene::onEnter() {
  // The base hook runs first, so whatever it sets off happens before this entry is logged.
  BaseScene::onEnter();
  log_->push_back(tag_ + ":onEnter");
}

void HookScene::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  log_->push_back(tag_ + ":onEnterTransitionFinish");
}

void HookScene::onExitTransitionStart() {
  BaseScene::onExitTransitionStart();
  log_->push_back(tag_ + ":onExitTransitionStart");
}

void HookScene::onExit() {
  BaseScene::onExit();
  log_->push_back(tag_ + ":onExit");
}

void HookScene::cleanup() {
  BaseScene::cleanup();
  log_->push_back(tag_ + ":cleanup");
}

void HookScene::backHandlerWithNoLayer() { ++backHandlerCalls; }

FrameTest::FrameTest() {
  config::reset();
  engine::fs::searchPaths().set({POPOLO_SOURCE_DIR "/tests/app/frame/fixtures/", POPOLO_SOURCE_DIR "/res/"});
  settings.set("platform", "android");
  services().settings = &settings;
  services().audio = &audio;
  app = std::make_unique<MyApp>();
  SkeletonAnimMgr::reset();
  UiMgr::reset();
  TvMgr::reset();
  AudioMgr::reset();
  registerAppScreens();
  for (const char* name : {"SceneA", "SceneB", "LoadingScene"}) {
    registerScene(name, [this, name](const Args&) { return engine::make<HookScene>(name, log); });
  }
  for (const char* name : {"PopupA", "PopupB"}) {
    registerPopup(name, [](const Args&) { return engine::make<PlainPopup>(); });
  }
}

FrameTest::~FrameTest() {
  // The managers are reset while the app still exists. The service pointers are cleared last
  // because they point at members that are destroyed after this body.
  UiMgr::reset();
  TvMgr::reset();
  app.reset();
  services().audio = nullptr;
  services().settings = nullptr;
  config::reset();
}

void FrameTest::fit(float w, float h) { ASSERT_TRUE(config::fitFrame(w, h)); }

HookScene* FrameTest::show(const std::string& name) {
  UiMgr::showScene(name);
  // UiMgr builds the scene at once, but the swap happens in the next frame.
  harness.frames(1);
  return scene();
}

HookScene* FrameTest::scene() const { return dynamic_cast<HookScene*>(harness.scene()); }

std::vector<std::string> FrameTest::effectsPlayed() const {
  std::vector<std::string> paths;
  const std::string root = POPOLO_SOURCE_DIR "/res/";
  for (const auto& record : audio.played()) {
    if (record.music) continue;
    // Paths outside the resource root, such as test fixtures, are kept whole.
    paths.push_back(record.path.rfind(root, 0) == 0 ? record.path.substr(root.size()) : record.path);
  }
  return paths;
}

void FrameTest::tapNode(engine::Node* node) {
  ASSERT_NE(node, nullptr);
  const engine::Size size = node->getContentSize();
  // The centre is taken in the node's own space, (40, 40) for an 80 x 80 node, and then converted,
  // so position and scale are accounted for.
  harness.tap(node->convertToWorldSpace({size.width / 2.f, size.height / 2.f}));
}
