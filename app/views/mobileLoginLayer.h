#pragma once
// The popup login by mobile number and SMS code, over the running scene:
// number and code boxes, the code button with its countdown, the agreement
// tick with its two page links, problems and the server's answer shown in a
// tip that fades in and out, and the success callback 2 s after "登录成功".
//
// The number and the code go only into the requests and the boxes, never
// into a log line or a file. A code is requested at most once a minute
// (ResendWait, shared with the login scene). Replies and bus events that
// come after the popup has closed touch nothing of it; a login that succeeds
// then still replaces the player record, but the callback does not run.
#include <memory>
#include <optional>
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/views/BaseLayer.h"

class PushCenter;

namespace engine::ui {
class TextField;
class WebView;
}  // namespace engine::ui

class mobileLoginLayer : public BaseLayer {
 public:
  static constexpr const char* kName = "mobileLoginLayer";
  static constexpr const char* kLayout = "view/mobileLoginLayer";
  static constexpr const char* kSheet = "mobileLogin/MobileLoginUi";
  static constexpr const char* kCodeButtonFrame = "mobileLogin/btn_fa.png";
  static constexpr const char* kEnterMobile = "请输入手机号";
  static constexpr const char* kEnterCode = "请输入验证码";
  static constexpr const char* kNeedAgreement = "请同意隐私政策和用户协议!";
  static constexpr const char* kBadMobile = "手机号输入有误请核对！";
  static constexpr const char* kBadCode = "验证码错误!";
  static constexpr const char* kLoggedIn = "登录成功";
  static constexpr const char* kNoWebView = "当前设备不支持webview!!!";
  static constexpr float kTipFontSize = 36.f;
  static constexpr float kTipPadding = 80.f;
  static constexpr float kTipFade = 0.5f;
  static constexpr float kTipWait = 1.5f;
  static constexpr float kSuccessDelay = 2.f;
  // Action tags of the popup's own delayed actions.
  static constexpr int kTipWaitTag = 5102;
  static constexpr int kSuccessCloseTag = 5103;

  explicit mobileLoginLayer(Callback successCallback);
  // Argument: the success callback (may be absent).
  static std::shared_ptr<BaseLayer> create(const Args& args);
  std::string_view className() const override { return "mobileLoginLayer"; }

  void onClickgetCodeBtn();
  void onClickloginBtn();
  void onClickcloseBtn();
  void onClickCheckBox();
  void onClickBtnyinsi();
  void onClickBtnxieyi();
  // Nothing when the input may be sent, else the text to show.
  std::optional<std::string> checkInfoInput(const std::string& mobile, const std::string& code) const;
  void showErrorTip(const std::string& text);
  void createEditBox();
  void openWebView(const std::string& url);

  void doClose() override;
  void onCloseHandler() override;
  void onExit() override;

  engine::ui::TextField* accountEditBox() const { return accountEditBox_; }
  engine::ui::TextField* codeEditBox() const { return codeEditBox_; }
  engine::ui::WebView* webView() const { return webView_.get(); }
  bool ticked() const;

 private:
  void startCountdown(int secondsLeft);
  void countdownEnded();
  void stopDelayedActions();
  void fadeTipOut();
  void successStep();
  void removeWebView();
  void stopListening();
  // Not closing and still on a scene.
  bool isOpen() const;

  Callback successCallback_;
  engine::ui::TextField* accountEditBox_ = nullptr;  // owned by Panel_login
  engine::ui::TextField* codeEditBox_ = nullptr;
  std::shared_ptr<engine::ui::WebView> webView_;
  std::weak_ptr<PushCenter> bus_;  // while its listener is registered
};
