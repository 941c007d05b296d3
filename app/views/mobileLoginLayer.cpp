/*
 * Runs a login by SMS code: one button requests a code and starts a countdown, another checks the
 * input and sends it, and problems from both appear in one tip. Network replies, the countdown's
 * end and delayed actions hold the popup by weak pointer and lock it when they run, so late ones
 * do nothing. The countdown is static state outside the popup, so closing clears it only if this
 * popup owns it. The bus listener is removed both on closing and on leaving the scene.
 */
#include "app/views/mobileLoginLayer.h"

#include <any>

#include "app/app/MyApp.h"
#include "app/mgr/Const.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/RemoteDataMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/mgr/ValidatorManager.h"
#include "app/utils/Countdown.h"
#include "app/utils/EditBox.h"
#include "app/utils/GameUtils.h"
#include "app/utils/LoginMessage.h"
#include "app/utils/PageLinks.h"
#include "app/utils/PageWebView.h"
#include "app/utils/ResendWait.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WebView.h"

using engine::ui::WebView;
using engine::ui::Widget;

namespace {

constexpr float kBoxFontSize = 30.f;
constexpr engine::Color4B kBoxText{88, 88, 88, 255};
constexpr const char* kCallScheme = "https";

// Reads only the first argument. The pointer form of any_cast gives null for another type instead
// of throwing, so a missing or non-string argument becomes an empty text, which the listener
// ignores.
std::string eventText(const EventArgs& args) {
  if (args.empty()) return {};
  const auto* text = std::any_cast<std::string>(&args.front());
  return text ? *text : std::string();
}

}  // namespace

mobileLoginLayer::mobileLoginLayer(Callback successCallback) : successCallback_(std::move(successCallback)) {
  engine::spriteFrameCache().addSpriteFramesWithFile(kSheet);
  loadCsbRes(kLayout);
  field("Panel_daojis")->setVisible(false);
  // These two pictures are the agreement state itself: ticked() reads the visibility of
  // Image_slected, so the popup opens without consent.
  field("Image_slected")->setVisible(false);
  field("Image_unslected")->setVisible(true);
  field("Panel_tip")->setVisible(false);
  field("Panel_webviewBg")->setVisible(false);

  // Held weakly, so the popup does not keep the bus alive. The listener is tagged with this, and
  // stopListening must pass the same name and tag to find it.
  bus_ = theApp().pushCenter;
  theApp().pushCenter->addListener(
      std::string(CustomEvent::MOBILElOGIN_ERRORINFO),
      [this](const EventArgs& args) {
        if (const std::string text = eventText(args); !text.empty()) showErrorTip(text);
      },
      this);

  // Adapts handlers without parameters to the listener's signature by dropping the widget
  // argument.
  auto wire = [this](const char* name, void (mobileLoginLayer::*handler)()) {
    UiMgr::addTouchEventListener(field<Widget>(name), [this, handler](Widget*) { (this->*handler)(); });
  };
  wire("getCodeBtn", &mobileLoginLayer::onClickgetCodeBtn);
  wire("loginBtn", &mobileLoginLayer::onClickloginBtn);
  wire("closeBtn", &mobileLoginLayer::onClickcloseBtn);
  wire("Button_checkBox", &mobileLoginLayer::onClickCheckBox);
  wire("Button_yinsi", &mobileLoginLayer::onClickBtnyinsi);
  wire("Button_xieyi", &mobileLoginLayer::onClickBtnxieyi);
  createEditBox();
}

std::shared_ptr<BaseLayer> mobileLoginLayer::create(const Args& args) {
  return engine::make<mobileLoginLayer>(argAt<Callback>(args, 0));
}

void mobileLoginLayer::createEditBox() {
  using engine::ui::InputMode;
  auto* panel = field("Panel_login");
  auto account = makeEditBox({400, 90}, {265, 443}, kBoxFontSize, kBoxText, kBoxFontSize, "请输入手机号码", 12,
                             InputMode::Phone);
  auto code = makeEditBox({280, 90}, {265, 294}, kBoxFontSize, kBoxText, kBoxFontSize, "请输入验证码", 6,
                          InputMode::Phone);
  account->setName("accountEditBox");
  code->setName("codeEditBox");
  panel->addChild(account);
  panel->addChild(code);
  // The raw pointers outlive the local shared ones only because the panel has taken the boxes as
  // children.
  accountEditBox_ = account.get();
  codeEditBox_ = code.get();
}

bool mobileLoginLayer::ticked() const { return field("Image_slected")->isVisible(); }

bool mobileLoginLayer::isOpen() const { return !isClosing() && getParent() != nullptr; }

// --- code and countdown -----------------------------------------------------------

void mobileLoginLayer::onClickgetCodeBtn() {
  const std::string mobile = accountEditBox_->getString();
  if (mobile.empty()) return showErrorTip(kEnterMobile);
  if (!ValidatorManager::CheckMobile(mobile)) return showErrorTip(kBadMobile);
  // The wait is kept outside the popup, so it outlasts closing and reopening. With 37 s left
  // nothing is sent and the countdown resumes at 37; with 0 the wait starts anew and a request
  // goes out. The wait starts before the request, whatever its reply.
  const int left = ResendWait::secondsLeft(ResendWait::Purpose::Login);
  if (left == 0) {
    ResendWait::start(ResendWait::Purpose::Login);
    RemoteDataMgr::sendSecurityCode(mobile, 0);
  }
  startCountdown(left);
}

// Swaps the code button for the countdown. Countdown has one shared state, so the previous run is
// removed before this popup is set up as the new one. A secondsLeft of 0 means that a code was
// just requested and stands for a full minute, not for a finished wait.
void mobileLoginLayer::startCountdown(int secondsLeft) {
  field("getCodeBtn")->setVisible(false);
  field("Panel_daojis")->setVisible(true);
  Countdown::remove_scheduler();
  Countdown::ctor(this);
  if (secondsLeft > 0) {
    Countdown::settime(0, 0, secondsLeft);  // a code asked for earlier: the wait that is left
  } else {
    Countdown::settime(0, 1, 0);
  }
  Countdown::add_0();
  auto* label = Countdown::Showlabel(field<engine::ui::Text>("Text_djs"));
  if (secondsLeft > 0) label->setString(std::get<2>(Countdown::gettime()).get<std::string>() + "s");
  Countdown::scheduleFunc();
  // The weak pointer is typed as Node, hence the cast back in the callback. If the popup is gone
  // when the countdown ends, the lock gives null and no widget is touched.
  std::weak_ptr<engine::Node> self = weak_from_this();
  Countdown::function_([self] {
    if (auto popup = std::static_pointer_cast<mobileLoginLayer>(self.lock())) popup->countdownEnded();
  });
}

void mobileLoginLayer::countdownEnded() {
  field("Panel_daojis")->setVisible(false);
  auto* button = field<engine::ui::Button>("getCodeBtn");
  button->setVisible(true);
  button->loadTextures(kCodeButtonFrame, kCodeButtonFrame, kCodeButtonFrame, engine::ui::ImageSource::Frame);
}

// --- login ---------------------------------------------------------------------------

std::optional<std::string> mobileLoginLayer::checkInfoInput(const std::string& mobile, const std::string& code) const {
  if (mobile.empty()) return kEnterMobile;
  if (code.empty()) return kEnterCode;
  if (!ticked()) return kNeedAgreement;
  if (!ValidatorManager::CheckMobile(mobile)) return kBadMobile;
  if (!ValidatorManager::CheckNotBlank(code, 4)) return kBadCode;
  return std::nullopt;
}

// Both actions run on the popup, not on Panel_tip, so stopping the tip's actions does not reach
// them; callers need to do both.
void mobileLoginLayer::stopDelayedActions() {
  stopActionByTag(kTipWaitTag);
  stopActionByTag(kSuccessCloseTag);
}

void mobileLoginLayer::onClickloginBtn() {
  // Blocks a second request while one is under way. Only showErrorTip enables the button again, so
  // each failed check must end there.
  field<Widget>("loginBtn")->setTouchEnabled(false);
  auto* tip = field("Panel_tip");
  tip->stopAllActions();
  stopDelayedActions();
  tip->setVisible(false);
  const std::string mobile = accountEditBox_->getString();
  const std::string code = codeEditBox_->getString();
  if (auto problem = checkInfoInput(mobile, code)) return showErrorTip(*problem);
  std::weak_ptr<engine::Node> self = weak_from_this();
  // The popup may still exist while it is closing or off the scene, so a successful lock is not
  // enough and isOpen is asked too.
  RemoteDataMgr::mobileCodeLogin(mobile, code, [self] {
    auto popup = std::static_pointer_cast<mobileLoginLayer>(self.lock());
    if (popup && popup->isOpen()) popup->successStep();
  });
}

// Waits 2 s before the callback and the close. showErrorTip stops the action tagged here, so a
// text shown during the wait calls off both.
void mobileLoginLayer::successStep() {
  std::weak_ptr<engine::Node> self = weak_from_this();
  auto close = engine::make<engine::Sequence>(
      engine::make<engine::DelayTime>(kSuccessDelay), engine::make<engine::CallFunc>([self] {
        auto popup = std::static_pointer_cast<mobileLoginLayer>(self.lock());
        if (!popup || !popup->isOpen()) return;
        // Runs before the close, and from a local copy, so the callback object stays valid
        // whatever it does to the popup. An absent callback leaves just the close.
        if (Callback done = popup->successCallback_) done();
        popup->onClickcloseBtn();
      }));
  close->setTag(kSuccessCloseTag);
  runAction(close);
}

// --- tip -------------------------------------------------------------------------------

void mobileLoginLayer::showErrorTip(const std::string& text) {
  logLoginMessage(text);
  field<Widget>("loginBtn")->setTouchEnabled(true);
  auto* tip = field("Panel_tip");
  tip->setVisible(true);
  auto* back = field("Image_back");
  // Fits the background to the text: a text 360 wide gives 440, with the height unchanged.
  back->setContentSize({GameUtils::widthSingle(text, kTipFontSize) + kTipPadding, back->getContentSize().height});
  field<engine::ui::Text>("Text_tip")->setString(text);
  tip->stopAllActions();
  stopDelayedActions();
  tip->setOpacity(0);
  std::weak_ptr<engine::Node> self = weak_from_this();
  tip->runAction(engine::make<engine::Sequence>(
      engine::make<engine::FadeIn>(kTipFade), engine::make<engine::CallFunc>([self] {
        auto popup = std::static_pointer_cast<mobileLoginLayer>(self.lock());
        if (!popup) return;
        auto wait = engine::make<engine::Sequence>(engine::make<engine::DelayTime>(kTipWait),
                                                   engine::make<engine::CallFunc>([self] {
                                                     auto p = std::static_pointer_cast<mobileLoginLayer>(self.lock());
                                                     if (p) p->fadeTipOut();
                                                   }));
        wait->setTag(kTipWaitTag);
        popup->runAction(wait);
      })));
}

void mobileLoginLayer::fadeTipOut() {
  // Hide follows the fade so that the transparent panel does not stay visible; the next tip turns
  // it on again.
  field("Panel_tip")->runAction(
      engine::make<engine::Sequence>(engine::make<engine::FadeOut>(kTipFade), engine::make<engine::Hide>()));
}

// --- agreement and pages -----------------------------------------------------------------

void mobileLoginLayer::onClickCheckBox() {
  // Read once before the pictures change, since ticked() looks at the first of them.
  const bool on = !ticked();
  field("Image_slected")->setVisible(on);
  field("Image_unslected")->setVisible(!on);
}

void mobileLoginLayer::onClickBtnyinsi() {
  PageLinks::openPage(PageLinks::Page::Privacy, [this](const std::string& url) { openWebView(url); });
}

void mobileLoginLayer::onClickBtnxieyi() {
  PageLinks::openPage(PageLinks::Page::Agreement, [this](const std::string& url) { openWebView(url); });
}

void mobileLoginLayer::openWebView(const std::string& url) {
  if (NativeMgr::platform() == "windows") return showErrorTip(kNoWebView);
  // At most one page is open: an earlier one goes before the new one is made.
  removeWebView();
  std::weak_ptr<engine::Node> self = weak_from_this();
  // This callback is the common end for a failed load, a close call from the page and
  // removeWebView: it drops the popup's reference and hides the background.
  auto view = PageWebView::create([self] {
    auto popup = std::static_pointer_cast<mobileLoginLayer>(self.lock());
    if (!popup) return;
    popup->webView_.reset();
    popup->field("Panel_webviewBg")->setVisible(false);
  });
  view->setOnDidFailLoading([](WebView* sender, const std::string& failed) {
    engine::log::warn("page failed to load: " + failed);
    PageWebView::remove(sender);
  });
  // Once the page is in, every https address it asks for is a call to the popup.
  view->setOnDidFinishLoading([](WebView* sender, const std::string&) {
    sender->setJavascriptInterfaceScheme(kCallScheme);
  });
  view->setOnJSCallback([](WebView* sender, const std::string& call) {
    if (PageWebView::isCloseCall(call)) PageWebView::remove(sender);
  });
  // Stored before show, so that a page ending early finds the reference and the background already
  // in place to be cleared.
  webView_ = view;
  field("Panel_webviewBg")->setVisible(true);
  PageWebView::show(*this, view, url);
}

void mobileLoginLayer::removeWebView() {
  if (webView_) PageWebView::remove(webView_.get());
  // The removal callback may have emptied this already; a second reset does nothing.
  webView_.reset();
}

// --- close ---------------------------------------------------------------------------------

void mobileLoginLayer::onClickcloseBtn() {
  if (Countdown::ownedBy(this)) Countdown::remove_scheduler();
  closeSelf();
}

void mobileLoginLayer::stopListening() {
  // May run twice, from doClose and then onExit. Once bus_ is reset the lock fails, so the second
  // call does nothing, as it does when the bus itself is gone.
  if (auto bus = bus_.lock()) bus->removeListenerByNameAndTag(std::string(CustomEvent::MOBILElOGIN_ERRORINFO), this);
  bus_.reset();
}

void mobileLoginLayer::doClose() {
  stopListening();
  BaseLayer::doClose();
}

void mobileLoginLayer::onCloseHandler() {
  // Repeated from the close button's handler, because a close can also begin elsewhere. The
  // ownership test keeps a countdown that another screen has since started.
  if (Countdown::ownedBy(this)) Countdown::remove_scheduler();
  removeWebView();
  BaseLayer::onCloseHandler();
}

void mobileLoginLayer::onExit() {
  // Covers a popup that leaves the scene without going through doClose.
  stopListening();
  BaseLayer::onExit();
}
