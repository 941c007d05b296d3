#pragma once
// The login screen: login by mobile number and SMS code, login by account
// and password, and the password reset by mobile number and SMS code, with
// the agreement tick that both logins need.
//
// Typed secrets (number, code, passwords) go only into request bodies and
// the boxes; they are never logged or stored. A login counts only when the
// reply's code is 1 and its data is a well-formed record; anything else
// leaves the player record as it was. Replies that come after the scene has
// gone touch nothing of it.
#include <map>
#include <memory>
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/scenes/BaseScene.h"
#include "app/utils/LoginReply.h"
#include "app/utils/ResendWait.h"
#include "engine/codec/Json.h"

namespace engine::ui {
class Button;
class TextField;
class Widget;
enum class InputMode;
}  // namespace engine::ui

class mobileLoginScene : public BaseScene {
 public:
  static constexpr const char* kLayout = "mobileLogin/MobileLoginLayer";
  static constexpr const char* kInputBox = "mobileLogin/input_box.png";
  static constexpr const char* kHomeScene = "MainScene";
  static constexpr const char* kCodeButtonTitle = "发送验证码";
  static constexpr const char* kResendTitle = "重新发送";
  static constexpr const char* kNoWebView = "当前设备不支持webview!!!";
  static constexpr const char* kLoggedIn = "登陆成功！";
  static constexpr const char* kResetDone = "新密码设置成功，返回密码登录界面进行登录吧。";
  static constexpr const char* kBadMobile = "请先输入正确的手机号！";
  static constexpr const char* kNeedAgreement = "请先同意隐私政策和用户协议！";
  static constexpr const char* kCodeLoginFailed = LoginReply::kCodeLoginFailed;
  static constexpr const char* kPwdLoginFailed = "登录失败，请核对账号和密码！";
  static constexpr const char* kResetRefused = "密码修改失败！！";
  static constexpr const char* kResetFailed = "密码修改失败！";
  static constexpr engine::Color3B kWaitingColour{191, 191, 191};
  static constexpr const char* kWaitKey = "codeWait";

  mobileLoginScene();
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "mobileLoginScene"; }

  void onEnter() override;

  void changToCodeLogin();
  void changeToPasswordLogin();
  void changeToRetrievePwd();
  void resetGetCodeBtn();
  void resetEditBox();
  // A code button: the number of `mobileBox`, handle 0 (login) or 1 (reset).
  void doGetCode(engine::ui::Button* button, engine::ui::TextField* mobileBox, int handle);
  void codeLogin();
  void passwordLogin();
  void changePwd();
  void onClickCheckBox();
  void onClickBackBtn();
  void onClickBtnyinsi();
  void onClickBtnxieyi();
  void openWebView(const std::string& url);
  std::shared_ptr<engine::ui::TextField> getEditBox(engine::Size size, engine::Vec2 position, float fontSize,
                                                    engine::Color4B colour, float placeholderSize,
                                                    const std::string& placeholder, std::size_t maxLength,
                                                    engine::ui::InputMode mode);

  const std::string& currentPanel() const { return panel_; }
  bool ticked() const;
  engine::ui::TextField* box(const std::string& name) const;

 private:
  void showPanel(const std::string& panel, const char* title, const char* actionButton, bool agreementRow);
  void startWait(engine::ui::Button* button, int seconds);
  void endWait(engine::ui::Button* button);
  // Wires a login reply: accepted replaces the record and goes home on confirm.
  void sendLogin(std::string_view uri, engine::codec::Json body, const std::string& buttonName,
                 const std::string& failText);
  void showTick(bool ticked);

  std::string panel_;
  std::map<std::string, engine::ui::TextField*> boxes_;  // owned by their panels
};
