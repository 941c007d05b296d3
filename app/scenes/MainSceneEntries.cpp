// The home screen's entries (parent centre or logging in, the cards, the
// introduction), its login badge, its seasonal look, the back-key question
// and the new-card reward.
#include <memory>

#include "app/app/MyApp.h"
#include "app/app/Services.h"
#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/mgr/Const.h"
#include "app/mgr/CourseMgr.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/SkeletonAnimMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/MainScene.h"
#include "app/utils/PinyinNames.h"
#include "app/utils/PushCenter.h"
#include "app/utils/ScreenMessage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/settings/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "src/config.h"

namespace {

constexpr const char* kBubbles = "paopao000";
constexpr const char* kFireworks = "yuan00";
constexpr const char* kCardData = "ka";
constexpr const char* kCardArmature = "ka1";
constexpr const char* kCardSlot = "pinyin";
constexpr const char* kLoop = "start0";
constexpr const char* kCardLoop = "start1";
constexpr float kMobileLoginDelay = 0.1f;
constexpr float kLoggedInDelay = 0.2f;
constexpr float kRewardWait = 0.3f;
constexpr float kRewardFlight = 0.5f;
constexpr int kAccountDigits = 4;
// Room kept at each end of the category row for the entry buttons.
constexpr float kEntryRoom = 100.f;

// Folder and file share the name: paopao000 loads mainScene/paopao000/paopao000_ske.json and its
// _tex.json.
void loadSharedAnimation(const char* name) {
  const std::string base = std::string("mainScene/") + name + "/" + name;
  SkeletonAnimMgr::loadData(base + "_ske.json", base + "_tex.json", name);
}

}  // namespace

// Compares the learned count with the one last seen. If learnIndex is 4 and the count 5, the
// reward is due and its animation data is loaded for updateGetCard. learnIndex then moves to 5, so
// the next home screen doesn't repeat the reward, and it also tells updateGetCard which card to
// show. Several lessons learned at once bring only the last one's card.
void MainScene::checkNewCard() {
  const int studied = PlayerInfoMgr::getStudiedCnt();
  if (courseData().learnIndex < studied) {
    isPlayGetCard_ = true;
    SkeletonAnimMgr::loadData("PinyinCard/ka/ka_ske.json", "PinyinCard/ka/ka_tex.json", kCardData);
  }
  courseData().learnIndex = studied;
}

// The stored activity name is read once per scene, and isSeasonal compares this copy from then on.
// The two panels shown here were hidden by the constructor.
void MainScene::applySeason() {
  activityName_ = keyValueStore().getString(kActivityKey);
  if (!isSeasonal()) return;
  field("Panel_RightTop")->setVisible(true);
  field("Panel_alignBottomCenter")->setVisible(true);
  field<engine::ui::ImageView>("Image_background")->loadTexture("mainscene/mainbg00.png");
  field<engine::ui::ImageView>("Image_3")->loadTexture("mainscene/mainbg01_wuyi.png");
  field<engine::ui::ImageView>("Image_2")->loadTexture("mainscene/mainbg02_wuyi.png");
}

void MainScene::loadBackgroundAnimation() { loadSharedAnimation(isSeasonal() ? kFireworks : kBubbles); }

void MainScene::playBackgroundAnimation() {
  // Must make the same choice as loadBackgroundAnimation, as only that animation's data has been
  // loaded.
  const char* name = isSeasonal() ? kFireworks : kBubbles;
  if (auto display = SkeletonAnimMgr::buildArmatureDisplay(name, name)) {
    display->setName(name);
    display->setPosition(640.f, 400.f);
    field("Panel_background")->addChild(display);
    SkeletonAnimMgr::playAnimation(display, kLoop, {}, 0);
  }
}

void MainScene::wireEntryButtons() {
  for (const char* name : {"Button_pinYin", "Button_introduction", "Button_parent", "Button_test", "Button_testScene"}) {
    auto* button = field<engine::ui::Widget>(name);
    button->setVisible(true);
    UiMgr::addTouchEventListener(button, [this](engine::ui::Widget* sender) { onClickUIBtn(sender); });
  }
  // Has to follow the loop, which makes all five buttons visible.
  field("Button_test")->setVisible(config::SHOW_TEST_BUTTONS);
  field("Button_testScene")->setVisible(config::SHOW_TEST_BUTTONS);
  // On a narrow screen the category row shrinks (top edge and centre kept)
  // so that it leaves the parent and introduction buttons their room.
  auto* row = field("Panel_alignCenterTop");
  const engine::Size size = row->getContentSize();
  const float room = config::CONFIG_SCREEN_WIDTH - 2.f * kEntryRoom;
  // With room for 800 and a row of 1000 the scale is 0.8. Scaling from the lower left corner would
  // pull the row left and down, so it moves right by 100 and up by a fifth of its height, which
  // keeps centre and top edge in place. The width test also rules out a division by zero.
  if (room < size.width && size.width > 0.f) {
    const float scale = room / size.width;
    row->setScale(scale);
    const engine::Vec2 at = row->getPosition();
    row->setPosition(at.x + (1.f - scale) * size.width / 2.f, at.y + (1.f - scale) * size.height);
  }
}

void MainScene::listenToEvents() {
  // Taken at entry, so the listeners land on the bus that LoadingScene::reloadMoudle created.
  auto& bus = *theApp().pushCenter;
  bus.addListener(std::string(CustomEvent::UPDATED_UESR_INFO), [this](const EventArgs&) { updateByUserInfo(); }, this);
  bus.addListener(std::string(CustomEvent::OPEN_MOBILElOGIN), [this](const EventArgs&) { openMobileLogin(); }, this);
}

void MainScene::updateByUserInfo() {
  auto* account = field<engine::ui::Text>("Text_account");
  if (!PlayerInfoMgr::hasLogined()) {
    field("Image_loginState")->setVisible(true);
    account->setString("");
    return;
  }
  field("Image_loginState")->setVisible(false);
  const auto mobile = PlayerInfoMgr::getMobile();
  if (mobile && !mobile->empty()) {
    // Only the last four digits of the mobile number are shown; a number of four digits or fewer
    // appears whole. Without a number the account name stands in, or an empty text if there is
    // none.
    account->setString(mobile->size() > kAccountDigits ? mobile->substr(mobile->size() - kAccountDigits) : *mobile);
  } else {
    account->setString(PlayerInfoMgr::getAccount().value_or(""));
  }
}

void MainScene::openMobileLogin() {
  scheduleOnce([] { UiMgr::showScene("mobileLoginScene"); }, kMobileLoginDelay, "mobileLogin");
}

// Handles all entry buttons and tells them apart by node name, so a renamed button in the layout
// would no longer do anything.
void MainScene::onClickUIBtn(engine::ui::Widget* sender) {
  const std::string& name = sender->getName();
  if (name == "Button_parent") {
    // Taps during the click effect are dropped, or each would open another verification layer. The
    // flag is cleared when the effect has ended.
    if (parentBouncing_) return;
    parentBouncing_ = true;
    std::weak_ptr<engine::Node> self = weak_from_this();
    UiMgr::playBtnClickEffect(sender, [this, self] {
      // The effect may end after the scene has gone, so the weak reference is tested before any
      // member is touched.
      if (!self.lock()) return;
      parentBouncing_ = false;
      const std::string platform = NativeMgr::platform();
      // Login can take long enough for this scene to be replaced. The message is then skipped,
      // because the weak reference no longer yields a MainScene.
      auto afterLogin = [self] {
        if (auto scene = std::dynamic_pointer_cast<MainScene>(self.lock())) {
          scene->scheduleOnce([] { showScreenMessage(kLoggedIn); }, kLoggedInDelay, "loggedIn");
        }
      };
      if (PlayerInfoMgr::hasLogined()) {
        // With a login held, passing the verification leads to the parent centre; the second
        // callback leaves the player on the home screen.
        UiMgr::popLayer("VerificationLayer", {Callback([self] {
                                                if (auto scene = std::dynamic_pointer_cast<BaseScene>(self.lock())) {
                                                  scene->showLoadingMask();
                                                  UiMgr::showScene("Parent");
                                                }
                                              }),
                                              Callback([] {})});
      } else if (platform == "android" || platform == "ios" || platform == "mac") {
        // On Android the phone login is prepared before the verification layer opens, ahead of the
        // NativeMgr::login call in its first callback.
        if (platform == "android") NativeMgr::preaprePhoneAuth();
        UiMgr::popLayer("VerificationLayer",
                        {Callback([afterLogin] { NativeMgr::login(afterLogin); }), Callback([] {})});
      } else if (platform == "windows") {
        // Windows goes to the login scene directly, without the verification layer. A platform not
        // named in these branches gets no reaction.
        UiMgr::showScene("mobileLoginScene");
      }
    });
  } else if (name == "Button_pinYin") {
    UiMgr::showScene("PinyinCard");
  } else if (name == "Button_introduction") {
    // Only Android has the in-app video scene; iOS hands the same setting's address to the native
    // player, and other platforms get a message.
    const std::string platform = NativeMgr::platform();
    if (platform == "android") {
      UiMgr::showScene("IntroduceScene");
    } else if (platform == "ios") {
      NativeMgr::playMovie(appSettings().text(engine::settings::keys::videoUrl));
    } else {
      showScreenMessage(kNoVideo);
    }
  } else if (name == "Button_test") {
    UiMgr::showScene("CourseStepScene");
  } else if (name == "Button_testScene") {
    UiMgr::showScene("mobileLoginScene");
  }
}

void MainScene::backHandlerWithNoLayer() {
  UiMgr::showDialog(kExitQuestion, [] { theApp().exit(); }, [] {}, [] {});
}

// Shows the card of the lesson at learnIndex over the backdrop and waits for a tap. The sprite
// sheet is loaded first because the card's letter picture is created from one of its frames by
// name.
void MainScene::updateGetCard() {
  engine::spriteFrameCache().addSpriteFramesWithFile(PinyinNames::letterSheetFile(PinyinNames::LetterSheet::QiPy1));
  const auto& courses = CourseConfig();
  const int position = courseData().learnIndex;
  // Tested before the backdrop is shown, so a position without a lesson leaves the home screen
  // uncovered.
  if (position < 1 || position > static_cast<int>(courses.size())) return;
  const CourseRecord& course = courses[position - 1];
  auto* backdrop = field("Panel_kaBg");
  backdrop->setVisible(true);
  auto card = SkeletonAnimMgr::buildArmatureDisplay(kCardArmature, kCardData);
  if (!card) {
    // Without a card there would be no tap area either, and the backdrop would stay over the
    // screen.
    backdrop->setVisible(false);
    return;
  }
  card->setName("rewardCard");
  card->setPosition(640.f, 400.f);
  backdrop->addChild(card);
  // Puts the lesson's letter picture into the slot of the shared card animation, so one animation
  // serves every lesson.
  SkeletonAnimMgr::setDisplay(card, kCardSlot,
                              engine::Sprite::createWithSpriteFrameName(PinyinNames::letterFrame(
                                  PinyinNames::LetterSheet::QiPy1, CourseMgr::CourseTypeName(course.id), course.content)));
  std::weak_ptr<engine::skeleton::ArmatureDisplay> weakCard = card;
  SkeletonAnimMgr::playAnimation(card, "start0", [weakCard] {
    if (auto c = weakCard.lock()) SkeletonAnimMgr::playAnimation(c, kCardLoop, {}, 0);
  });
  // An area of 1280 x 800 centred on the backdrop takes the tap, so the player needn't hit the
  // card itself.
  auto area = UiMgr::createNullBotton(backdrop, 1280.f, 800.f, 640.f, 400.f);
  area->setName("Button_reward");
  area->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) onRewardTapped();
  });
}

void MainScene::onRewardTapped() {
  // The flag isn't cleared again in this scene, so further taps during the wait or the flight
  // can't start a second one.
  if (rewardTapped_) return;
  rewardTapped_ = true;
  auto* backdrop = field("Panel_kaBg");
  auto* shown = dynamic_cast<engine::skeleton::ArmatureDisplay*>(backdrop->getChildByName("rewardCard"));
  if (!shown) return;
  // The shared pointer is captured by the timer, which keeps the card alive through the 0.3 s
  // wait.
  auto card = std::static_pointer_cast<engine::skeleton::ArmatureDisplay>(shown->shared_from_this());
  SkeletonAnimMgr::playAnimation(card, kCardLoop);
  scheduleOnce(
      [this, card] {
        auto* backdrop = field("Panel_kaBg");
        // With cascading switched off, the opacity of 0 hides the backdrop alone; otherwise the
        // card, its child, would vanish before it flies.
        backdrop->setCascadeOpacityEnabled(false);
        backdrop->setCascadeColorEnabled(false);
        backdrop->setOpacity(0);
        auto* button = field("Button_pinYin");
        // MoveTo works in the space of the card's parent, the backdrop, while the button's
        // position belongs to its own panel, so the point has to be converted.
        const engine::Vec2 target = UiMgr::convertSpace(field("Panel_alignBottomRight"), button->getPosition(), backdrop);
        using namespace engine;
        // Shrinking and moving run together for 0.5 s, and the clean-up follows. The final step
        // holds the card weakly, since an action owned by the card that also owned the card would
        // keep both alive.
        card->runAction(make<Sequence>(
            make<Spawn>(make<EaseBackOut>(make<ScaleTo>(kRewardFlight, 0.f)),
                        make<EaseSineIn>(make<MoveTo>(kRewardFlight, target))),
            make<CallFunc>([this, flying = std::weak_ptr<Node>(card)] {
              UiMgr::playBtnClickEffect(field("Button_pinYin"));
              field("Panel_kaBg")->setVisible(false);
              if (auto c = flying.lock()) c->removeFromParent();
            })));
      },
      kRewardWait, "rewardFlight");
}
