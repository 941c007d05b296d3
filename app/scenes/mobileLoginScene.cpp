/*
 * Handles login by text message code, login by password and password reset as three panels of one
 * scene, with one visible at a time. The constructor creates the input boxes from a table and
 * opens the code panel, and onEnter wires the buttons. Changing panels goes through showPanel,
 * which also empties the boxes and stops the button countdowns. The wait between code requests is
 * kept in ResendWait, outside the scene, so it survives a change of panel. Server replies may
 * arrive after the scene has gone, so their callbacks hold it weakly and check before touching it.
 */
#include "app/scenes/mobileLoginScene.h"

#include "app/mgr/Const.h"
#include "app/mgr/HttpMgr.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/RemoteDataMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/mgr/ValidatorManager.h"
#include "app/utils/EditBox.h"
#include "app/utils/LoginMessage.h"
#include "app/utils/LoginReply.h"
#include "app/utils/PageLinks.h"
#include "app/utils/PageWebView.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using engine::codec::Json;
using engine::ui::InputMode;
using engine::ui::TextField;

namespace {

constexpr const char* kCodePanel = "Panel_CodeLogin";
constexpr const char* kPwdPanel = "Panel_PwdLogin";
constexpr const char* kResetPanel = "Panel_RetrievePwd";
// The index is the handle that onEnter passes to doGetCode: 0 for the login code, 1 for the reset
// code.
constexpr const char* kCodeButtons[] = {"getCodeBtn_0", "getCodeBtn_1"};
constexpr float kBoxGap = 15.f;
constexpr float kBoxHeight = 82.f;
constexpr float kFontSize = 32.f;
constexpr float kPlaceholderSize = 26.f;
constexpr engine::Color4B kBoxText{0, 0, 0, 255};

struct BoxSpec {
  const char* label;
  const char* panel;
  float width;
  std::size_t maxLength;
  InputMode mode;
  bool masked;
};
// The constructor and resetEditBox both walk this table, so a row added here gets a box and is
// cleared with the others. Each label must exist in the layout, since it gives the box its
// position and parent.
constexpr BoxSpec kBoxes[] = {
    {"mobileLabel1", kCodePanel, 525.f, 11, InputMode::Phone, false},
    {"codeLabel1", kCodePanel, 325.f, 6, InputMode::Phone, false},
    {"accountLabel", kPwdPanel, 525.f, 20, InputMode::Any, false},
    {"pwdLabel", kPwdPanel, 525.f, 20, InputMode::Any, true},
    {"mobileLabel2", kResetPanel, 525.f, 11, InputMode::Phone, false},
    {"codeLabel2", kResetPanel, 325.f, 6, InputMode::Phone, false},
    {"newPasswordLabel", kResetPanel, 525.f, 20, InputMode::Any, true},
};

// "mobileLabel1" -> "mobileBox1".
std::string boxNameFor(std::string label) {
  // The name must contain "Label". Without it find returns npos and replace throws
  // std::out_of_range.
  label.replace(label.find("Label"), 5, "Box");
  return label;
}

template <typename T>
std::weak_ptr<T> weakOf(T* self) {
  return std::static_pointer_cast<T>(self->shared());
}

}  // namespace

mobileLoginScene::mobileLoginScene() {
  loadCsbRes(kLayout);
  for (const auto& spec : kBoxes) {
    engine::Node* label = field(spec.label);
    const engine::Vec2 at{label->getPosition().x + kBoxGap, label->getPosition().y};
    auto box = getEditBox({spec.width, kBoxHeight}, at, kFontSize, kBoxText, kPlaceholderSize, "", spec.maxLength,
                          spec.mode);
    box->setName(boxNameFor(spec.label));
    box->setPasswordEnabled(spec.masked);
    label->getParent()->addChild(box);
    // A plain pointer for lookup by name; the box belongs to the label's parent, so it must stay
    // in the node tree for as long as it is looked up here.
    boxes_[box->getName()] = box.get();
  }
  // Comes after the loop because opening a panel clears every box in the table, and each of them
  // must exist by then.
  changToCodeLogin();
  showTick(false);
  field("yinsiPrompt")->setVisible(false);
  auto* prompt = field("yinsiPrompt");
  // One pulse lasts 0.1 + 0.4 + 0.2 = 0.7 s and ends at scale 1, so repeats join without a jump.
  // It runs while the prompt is hidden too, so showing the prompt needs just setVisible.
  prompt->runAction(engine::make<engine::RepeatForever>(engine::make<engine::Sequence>(
      engine::make<engine::ScaleTo>(0.1f, 0.97f, 1.02f), engine::make<engine::ScaleTo>(0.4f, 1.05f, 0.95f),
      engine::make<engine::ScaleTo>(0.2f, 1.f, 1.f))));
}

std::shared_ptr<BaseScene> mobileLoginScene::create(const Args&) { return engine::make<mobileLoginScene>(); }

void mobileLoginScene::onEnter() {
  BaseScene::onEnter();
  auto wire = [this](const char* name, std::function<void()> action) {
    UiMgr::addTouchEventListener(field<engine::ui::Widget>(name), [action](engine::ui::Widget*) { action(); });
  };
  wire("toPwdLoginBtn", [this] { changeToPasswordLogin(); });
  wire("toCodeLoginBtn", [this] { changToCodeLogin(); });
  wire("retrievePwdBtn", [this] { changeToRetrievePwd(); });
  wire("Button_back", [this] { onClickBackBtn(); });
  wire("Button_checkBox", [this] { onClickCheckBox(); });
  wire("Button_yinsi", [this] { onClickBtnyinsi(); });
  wire("Button_xieyi", [this] { onClickBtnxieyi(); });
  wire("getCodeBtn_0", [this] {
    doGetCode(field<engine::ui::Button>("getCodeBtn_0"), box("mobileBox1"), 0);
  });
  wire("getCodeBtn_1", [this] {
    doGetCode(field<engine::ui::Button>("getCodeBtn_1"), box("mobileBox2"), 1);
  });
  wire("codeLoginBtn", [this] { codeLogin(); });
  wire("pwdLoginBtn", [this] { passwordLogin(); });
  wire("changePwdBtn", [this] { changePwd(); });
}

std::shared_ptr<TextField> mobileLoginScene::getEditBox(engine::Size size, engine::Vec2 position, float fontSize,
                                                        engine::Color4B colour, float placeholderSize,
                                                        const std::string& placeholder, std::size_t maxLength,
                                                        InputMode mode) {
  auto box = makeEditBox(size, position, fontSize, colour, placeholderSize, placeholder, maxLength, mode);
  box->setBackground(kInputBox);
  return box;
}

TextField* mobileLoginScene::box(const std::string& name) const {
  const auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// No separate flag holds the agreement: the visible image is the state, so changes should go
// through showTick, which keeps the two images opposite.
bool mobileLoginScene::ticked() const { return field("Image_slected")->isVisible(); }

void mobileLoginScene::showTick(bool on) {
  field("Image_slected")->setVisible(on);
  field("Image_unslected")->setVisible(!on);
}

// --- panels -----------------------------------------------------------------

void mobileLoginScene::showPanel(const std::string& panel, const char* title, const char* actionButton,
                                 bool agreementRow) {
  field<engine::ui::Text>("title")->setString(title);
  panel_ = panel;
  for (const char* name : {kCodePanel, kPwdPanel, kResetPanel}) field(name)->setVisible(panel == name);
  field("Panel_yinsi")->setVisible(agreementRow);
  // A successful reset leaves its button disabled, so opening the panel again is what makes it
  // usable.
  field<engine::ui::Widget>(actionButton)->setEnabled(true);
  // Stops the countdown on the buttons but not the wait itself. With 40 s left, the next tap on
  // the code button shows 40s again and sends nothing.
  resetGetCodeBtn();
  resetEditBox();
}

void mobileLoginScene::changToCodeLogin() { showPanel(kCodePanel, "验证码登录", "codeLoginBtn", true); }

void mobileLoginScene::changeToPasswordLogin() { showPanel(kPwdPanel, "密码登录", "pwdLoginBtn", true); }

void mobileLoginScene::changeToRetrievePwd() { showPanel(kResetPanel, "找回密码", "changePwdBtn", false); }

void mobileLoginScene::resetGetCodeBtn() {
  for (const char* name : kCodeButtons) endWait(field<engine::ui::Button>(name));
}

void mobileLoginScene::resetEditBox() {
  // Clears the boxes of all three panels, so text meant for a panel has to be set after switching
  // to it.
  for (const auto& spec : kBoxes) box(boxNameFor(spec.label))->setString("");
}

// --- code requests ------------------------------------------------------------

void mobileLoginScene::endWait(engine::ui::Button* button) {
  // The timer goes first; a tick left running would write its seconds over the restored title.
  button->unschedule(kWaitKey);
  button->setColor({255, 255, 255});
  button->setEnabled(true);
  button->setTitleText(kCodeButtonTitle);
}

void mobileLoginScene::startWait(engine::ui::Button* button, int seconds) {
  button->setEnabled(false);
  button->setColor(kWaitingColour);
  button->setTitleText(std::to_string(seconds) + "s");
  // Shared, so that copies of the callback count down the same number. From 3 the titles run 3s,
  // 2s, 1s, and the third tick enables the button with the resend title.
  auto left = std::make_shared<int>(seconds);
  button->schedule(
      [button, left](float) {
        if (--*left > 0) {
          button->setTitleText(std::to_string(*left) + "s");
          return;
        }
        button->unschedule(kWaitKey);
        button->setTitleText(kResendTitle);
        button->setEnabled(true);
        button->setColor({255, 255, 255});
      },
      1.f, kWaitKey);
}

void mobileLoginScene::doGetCode(engine::ui::Button* button, TextField* mobileBox, int handle) {
  const auto purpose = handle == 0 ? ResendWait::Purpose::Login : ResendWait::Purpose::Reset;
  // Checked before the number is, so a tap during a wait shows the countdown even when the box is
  // empty or wrong.
  if (const int left = ResendWait::secondsLeft(purpose); left > 0) {
    startWait(button, left);
    return;
  }
  const std::string mobile = mobileBox->getString();
  if (!ValidatorManager::CheckMobile(mobile)) {
    showLoginMessage(kBadMobile);
    return;
  }
  // Starts before the request goes out, so a second tap while the reply is pending finds the wait
  // and sends nothing.
  ResendWait::start(purpose);
  startWait(button, ResendWait::kWaitSeconds);
  auto self = weakOf(this);
  auto refused = [self, purpose](const std::string& message) {
    // Ends the wait before asking whether the scene still exists, so a refusal that arrives after
    // leaving does not block the next visit. The HTTP failure path passes an empty message and
    // shows none.
    ResendWait::end(purpose);
    auto scene = self.lock();
    if (!scene) return;
    if (!message.empty()) showLoginMessage(message);
    scene->resetGetCodeBtn();
  };
  HttpMgr::request(
      Uri::SEND_SECURITY_CODE, NativeMgr::getSendSmsParams(mobile, handle),
      [refused](const Json& reply) {
        // An accepted request needs no action here: the countdown is already running.
        if (!RemoteDataMgr::codeIsOne(reply)) refused(LoginReply::message(reply));
      },
      [refused](int) { refused({}); });
}

// --- logins and reset -----------------------------------------------------------

void mobileLoginScene::sendLogin(std::string_view uri, Json body, const std::string& buttonName,
                                 const std::string& failText) {
  // Prevents a second login while one is pending. A failure enables the button again; success
  // leaves it disabled, as the home scene follows.
  field<engine::ui::Widget>(buttonName)->setEnabled(false);
  auto self = weakOf(this);
  auto failed = [self, buttonName](const std::string& text) {
    auto scene = self.lock();
    if (!scene) return;
    showLoginMessage(text);
    scene->field<engine::ui::Widget>(buttonName)->setEnabled(true);
  };
  HttpMgr::request(
      uri, std::move(body),
      [self, failed, failText](const Json& reply) {
        // The reply is handed to adopt before the scene is checked, so a login that succeeds after
        // the scene has gone is still taken over; just the confirmation is skipped.
        if (!LoginReply::adopt(reply)) return failed(LoginReply::refusalText(reply, failText));
        if (self.expired()) return;
        showLoginConfirm(kLoggedIn, [] { UiMgr::showScene(kHomeScene); });
      },
      [failed, failText](int) { failed(failText); });
}

void mobileLoginScene::codeLogin() {
  const std::string mobile = box("mobileBox1")->getString();
  const std::string code = box("codeBox1")->getString();
  // The first failed check shows its message and stops, so one message appears at a time and
  // nothing is sent. The agreement comes last, once both boxes hold text.
  if (mobile.empty()) return showLoginMessage("请输入手机号");
  if (code.empty()) return showLoginMessage("请输入收到的验证码");
  if (!ticked()) {
    // The prompt stays visible after the message until the box is ticked.
    field("yinsiPrompt")->setVisible(true);
    return showLoginMessage(kNeedAgreement);
  }
  sendLogin(Uri::SECURITY_CODE_LOGIN, LoginReply::codeLoginBody(mobile, code), "codeLoginBtn", kCodeLoginFailed);
}

void mobileLoginScene::passwordLogin() {
  const std::string account = box("accountBox")->getString();
  const std::string password = box("pwdBox")->getString();
  if (account.empty()) return showLoginMessage("请输入手机号或账号");
  if (password.empty()) return showLoginMessage("请输入密码");
  if (!ticked()) {
    field("yinsiPrompt")->setVisible(true);
    return showLoginMessage(kNeedAgreement);
  }
  // The account is checked for being non-empty and nothing more, since this box takes a mobile
  // number or an account name.
  sendLogin(Uri::PASSWD_LOGIN, LoginReply::withClient({{"account", account}, {"password", password}}), "pwdLoginBtn",
            kPwdLoginFailed);
}

void mobileLoginScene::changePwd() {
  const std::string mobile = box("mobileBox2")->getString();
  const std::string code = box("codeBox2")->getString();
  const std::string password = box("newPasswordBox")->getString();
  if (mobile.empty()) return showLoginMessage("请输入手机号");
  if (code.empty()) return showLoginMessage("请输入验证码");
  if (password.empty()) return showLoginMessage("请输入新密码");
  // Reached without a test of the agreement tick, because the reset panel is opened with the
  // agreement row hidden.
  field<engine::ui::Widget>("changePwdBtn")->setEnabled(false);
  auto self = weakOf(this);
  auto failed = [self](const std::string& text) {
    auto scene = self.lock();
    if (!scene) return;
    showLoginMessage(text);
    scene->field<engine::ui::Widget>("changePwdBtn")->setEnabled(true);
  };
  HttpMgr::request(
      Uri::FORGET_CHANGE_PSWD, LoginReply::withClient({{"mobile", mobile}, {"code", code}, {"password", password}}),
      [self, failed, mobile, password](const Json& reply) {
        if (!RemoteDataMgr::codeIsOne(reply)) {
          // A refused reset takes its text from the reply, with kResetRefused passed along; a
          // failed request has no reply to read and shows kResetFailed.
          failed(LoginReply::refusalText(reply, kResetRefused));
          return;
        }
        if (self.expired()) return;
        showLoginConfirm(kResetDone, [self, mobile, password] {
          // Locked again because the scene may have gone while the confirmation was open.
          auto scene = self.lock();
          if (!scene) return;
          // The order matters: switching panels empties the boxes, so the number and new password
          // are filled in afterwards from the captured copies.
          scene->changeToPasswordLogin();
          scene->box("accountBox")->setString(mobile);
          scene->box("pwdBox")->setString(password);
        });
      },
      [failed](int) { failed(kResetFailed); });
}

// --- agreement, pages, back ---------------------------------------------------------

void mobileLoginScene::onClickCheckBox() {
  const bool on = !ticked();
  showTick(on);
  // Ticking hides the prompt, and taking the tick away brings it back.
  field("yinsiPrompt")->setVisible(!on);
}

void mobileLoginScene::onClickBtnyinsi() {
  PageLinks::openPage(PageLinks::Page::Privacy, [this](const std::string& url) { openWebView(url); });
}

void mobileLoginScene::onClickBtnxieyi() {
  PageLinks::openPage(PageLinks::Page::Agreement, [this](const std::string& url) { openWebView(url); });
}

void mobileLoginScene::openWebView(const std::string& url) {
  // On Windows a message takes the place of the web view.
  if (NativeMgr::platform() == "windows") return showLoginMessage(kNoWebView);
  PageWebView::open(*this, url);
}

void mobileLoginScene::onClickBackBtn() {
  // From the reset panel, back leads to the password login, and showPanel does the clearing there.
  // The other two panels leave for the home scene, so the countdowns are stopped here first.
  if (panel_ == kResetPanel) return changeToPasswordLogin();
  resetGetCodeBtn();
  UiMgr::showScene(kHomeScene);
}
