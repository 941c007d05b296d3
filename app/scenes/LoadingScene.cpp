/*
 * Runs the start-up sequence, from the launch animation to the home screen. The constructor starts
 * the animation, the sounds and the first server calls, and a timer then leads to agreedHandler,
 * which either stops at the retry panel or goes on. The path continues through goOn and, with hot
 * update on, through doUpdate and its result codes; each branch that proceeds ends in startup.
 * startup runs once and must reload the managers before initData reads the player's state from
 * them. curPanelName_ records the visible panel and steers both the progress display and the back
 * key.
 */
#include "app/scenes/LoadingScene.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/app/MyApp.h"
#include "app/app/Services.h"
#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/drawalphabet/config/WriteConfigs.h"
#include "app/mgr/AudioMgr.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/LocalStorageMgr.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/RemoteDataMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/TvMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/PushCenter.h"
#include "app/utils/Updater.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/settings/Settings.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "src/config.h"

namespace {

constexpr const char* kLaunchSkeleton = "loadingscene/qidongye/qidongye_ske.json";
constexpr const char* kLaunchAtlas = "loadingscene/qidongye/qidongye_tex.json";
constexpr const char* kDongdong = "sound/dongdong.ogg";
constexpr const char* kJingle = "sound/popolopinyin.ogg";
constexpr const char* kExitQuestion = "是否确定退出珀珀拼音？";
constexpr const char* kNoNetworkToast = "网络异常，请检查网络设置后重试。";

void showHomeScene() {
  engine::log::info(std::string("启动完成，显示首页 ") + LoadingScene::kHomeScene);
  UiMgr::showScene(LoadingScene::kHomeScene);
}

}  // namespace

LoadingScene::LoadingScene() {
  // The first scene of the run: the shared generator is seeded before the
  // start report and anything else draws from it.
  engine::random::seed(static_cast<std::uint64_t>(engine::clock::wallSeconds()));
  // The animation's picture decodes on another thread while the layout loads.
  SkeletonAnimMgr::prefetchPicture(kLaunchAtlas);
  loadCsbRes(kLayout);
  playLaunchAnimation();

  scheduleOnce([] { AudioMgr::playEffect(kDongdong); }, 0.3f, "dongdong1");
  scheduleOnce([] { AudioMgr::playEffect(kDongdong); }, 0.9f, "dongdong2");
  scheduleOnce([] { AudioMgr::playEffect(kJingle); }, 1.55f, "jingle");

  RemoteDataMgr::saveStartApp();
  RemoteDataMgr::getActivity();

  field<engine::ui::LoadingBar>("loadingbar")->setPercent(0.f);
  showPanel("launch");
  field("Frame_xieyi")->setVisible(false);
  field("Panel_xieyiMask")->setVisible(false);

  scheduleOnce([this] { agreedHandler(); }, kNetworkCheckDelay, "agreedHandler");
}

std::shared_ptr<BaseScene> LoadingScene::create(const Args&) { return engine::make<LoadingScene>(); }

// The animation start0 plays once, and its end callback starts start1, which loops. The callback
// holds only a weak reference, so it neither keeps the display alive nor touches one that has
// gone. If the display can't be built, the scene goes on without it.
void LoadingScene::playLaunchAnimation() {
  SkeletonAnimMgr::loadData(kLaunchSkeleton, kLaunchAtlas, "qidongye");
  qidongye_ = SkeletonAnimMgr::buildArmatureDisplay("qidongye", "qidongye");
  if (!qidongye_) {
    engine::log::error("启动动画 qidongye 无法创建");
    return;
  }
  qidongye_->setPosition(640.f, 400.f);
  field("Panel_launch")->addChild(qidongye_);
  std::weak_ptr<engine::skeleton::ArmatureDisplay> display = qidongye_;
  SkeletonAnimMgr::playAnimation(
      qidongye_, "start0",
      [display] {
        if (auto alive = display.lock()) SkeletonAnimMgr::playAnimation(alive, "start1", {}, 0);
      },
      1);
}

void LoadingScene::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  addKeybordEventListener();
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_retry"),
                               [this](engine::ui::Widget* sender) { onClickRetryBtn(sender); });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_agree"), [this](engine::ui::Widget*) {
    // The consent is stored before the flow continues.
    LocalStorageMgr::saveDataByKey("agreeState", "1");
    agreedHandler();
  });
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_disagree"),
                               [](engine::ui::Widget*) { theApp().exit(); });
  // The native splash is taken away only now, when the scene has finished entering and has its own
  // picture to show.
  if (NativeMgr::platform() == "android") NativeMgr::removeSplash();
}

// Panel changes must go through here: showProgress and backHandlerWithNoLayer decide by
// curPanelName_, so it has to match what is visible. An unknown name hides all three panels.
void LoadingScene::showPanel(const std::string& panelName) {
  curPanelName_ = panelName;
  field("Panel_launch")->setVisible(panelName == "launch");
  field("Panel_noNetwork")->setVisible(panelName == "noNetwork");
  field("Panel_progress")->setVisible(panelName == "progress");
}

// Reached from the start timer and from the agree button. Without a network the sequence stops at
// the retry panel, and onClickRetryBtn takes it up again.
void LoadingScene::agreedHandler() {
  if (!NativeMgr::isNetworkConnected()) {
    showPanel("noNetwork");
    return;
  }
  goOn();
}

void LoadingScene::goOn() {
  if (config::HOT_UPDATE) {
    doUpdate();
  } else {
    startup();
  }
}

// The button is disabled until the delayed step has run, so repeated taps can't start the sequence
// twice. The network is tested at the tap, and that result is used 0.1 s later; a good one goes
// straight to goOn without asking again.
void LoadingScene::onClickRetryBtn(engine::ui::Widget* sender) {
  sender->setTouchEnabled(false);
  const bool connected = NativeMgr::isNetworkConnected();
  std::weak_ptr<engine::Node> button = sender->weak_from_this();
  scheduleOnce(
      [this, connected, button] {
        if (connected) {
          showPanel("launch");
          goOn();
        } else {
          UiMgr::showDialog(kNoNetworkToast);
        }
        // Enabled again in both cases, because the panel may be needed for another try. The button
        // is held weakly, as it may be gone by the time the timer fires.
        if (auto alive = std::dynamic_pointer_cast<engine::ui::Widget>(button.lock())) alive->setTouchEnabled(true);
      },
      0.1f, "retry");
}

void LoadingScene::doUpdate() {
  if (!Updater::isInited()) {
    // Without the boot call, init would boot again instead of checking.
    engine::log::warn("更新: 没有经过启动流程, 跳过更新");
    startup();
    return;
  }
  const std::string base = appSettings().text(engine::settings::keys::updateBaseUrl);
  // The updater can report after this scene has been dropped, so the callback checks the weak
  // reference before it uses this. weak_from_this needs a scene owned by a shared_ptr, which
  // create provides.
  std::weak_ptr<engine::Node> self = weak_from_this();
  Updater::init(base, [this, self](int code, long long param1, long long param2) {
    if (!self.lock()) return;
    onUpdateResult(code, param1, param2);
  });
}

// For progress, param1 is the total and param2 the amount received. Any code without a case of its
// own, a failure included, still leads to startup after 0.5 s, so an update that doesn't succeed
// doesn't hold up the launch.
void LoadingScene::onUpdateResult(int code, long long param1, long long param2) {
  engine::log::info("code==========" + std::to_string(code));
  switch (code) {
    case Updater::UPDATE_PROGRESS:
      showProgress(param1, param2);
      break;
    case Updater::UPDATE_NEED_REINSTALL:
      startup();
      break;
    default:
      scheduleOnce([this] { startup(); }, 0.5f, "startup");
      break;
  }
}

// Divides before scaling and in floating point, so large byte counts can't overflow. The result is
// cut, not rounded: 100 of 300 gives 33 and 299 of 300 gives 99. More received than the total is
// held at 100.
int LoadingScene::progressPercent(long long total, long long received) {
  if (total <= 0 || received <= 0) return 0;
  const long double share = static_cast<long double>(received) / static_cast<long double>(total) * 100.0L;
  return static_cast<int>(std::min<long double>(share, 100.0L));
}

void LoadingScene::showProgress(long long total, long long received) {
  auto* bar = field<engine::ui::LoadingBar>("loadingbar");
  auto* text = field<engine::ui::Text>("Text_progress");
  // The first progress report switches the panel and builds its animation; later ones find the
  // name already set and only move the bar and the text.
  if (curPanelName_ != "progress") {
    showPanel("progress");
    bar->setPercent(0.f);
    text->setString("0%");
    SkeletonAnimMgr::loadData("jz_donghua/jz_donghua_ske.json", "jz_donghua/jz_donghua_tex.json", "jz_donghua");
    jz_donghua_ = SkeletonAnimMgr::buildArmatureDisplay("jz_donghua", "jz_donghua");
    if (jz_donghua_) {
      jz_donghua_->setPosition(640.f, 400.f);
      field("Panel_progress")->addChild(jz_donghua_);
      SkeletonAnimMgr::playAnimation(jz_donghua_, "start0", {}, 0);
    }
  }
  const int percent = progressPercent(total, received);
  bar->setPercent(static_cast<float>(percent));
  text->setString(std::to_string(percent) + "%");
}

void LoadingScene::startup() {
  // Several result codes may each ask for startup. The flag is set before any work, so a second
  // call can't reset the managers again under the home screen.
  if (startedUp_) return;
  startedUp_ = true;
  theApp().updater.reset();
  reloadMoudle();
  initData();
}

// Must finish before initData, which reads PlayerInfoMgr. Listeners registered on the earlier
// PushCenter don't carry over to the new one; MainScene registers its own when it is entered.
// Lesson data that can't be read is logged, and the start goes on.
void LoadingScene::reloadMoudle() {
  NativeMgr::reset();
  SkeletonAnimMgr::reset();
  UiMgr::reset();
  TvMgr::reset();
  AudioMgr::reset();
  // A dispatch still running on the old bus keeps it alive through its own reference.
  theApp().pushCenter = std::make_shared<PushCenter>();
  PlayerInfoMgr::reset();
  CourseMgr::reset();
  if (!LessonTables::load()) engine::log::error("课程数据无法读取");
  WriteConfigs::load();
}

void LoadingScene::initData() {
  engine::random::seed(static_cast<std::uint64_t>(engine::clock::wallSeconds()));
  NativeMgr::setApiHost();
  PlayerInfoMgr::initByLocal();
  const int studied = PlayerInfoMgr::getStudiedCnt();
  // Setting learnIndex to the restored count gives MainScene::checkNewCard its baseline: lessons
  // learned in earlier runs don't bring a new-card reward, only a count that rises above this
  // value does.
  courseData().learnIndex = studied;
  courseData().cardIndex = studied;
  if (PlayerInfoMgr::hasLogined()) {
    // With a login held, the home screen waits for tokenLogin to call back; otherwise it opens at
    // once.
    RemoteDataMgr::tokenLogin(showHomeScene);
  } else {
    showHomeScene();
  }
}

void LoadingScene::backHandlerWithNoLayer() {
  // During the launch animation and the update the back key does nothing; only the retry panel
  // offers to quit.
  if (curPanelName_ != "noNetwork") return;
  UiMgr::showDialog(kExitQuestion, [] { theApp().exit(); }, [] {}, [] {});
}
