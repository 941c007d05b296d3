#pragma once
// The parent centre: four tabs (account, settings, learning report, about),
// each panel set up the first time its tab is chosen. Profile changes live
// in the player record and go to the server in one request when the centre
// is left by its back button, or before a logout. Logging out keeps the
// queues of unsent lesson results; removing the account deletes the whole
// store and ends the app.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/app/SceneRegistry.h"
#include "app/scenes/BaseScene.h"
#include "engine/codec/Json.h"

namespace engine::ui {
class Slider;
class WebView;
class Widget;
}  // namespace engine::ui

class Parent : public BaseScene {
 public:
  static constexpr const char* kLayout = "parent/ParentScene";
  static constexpr const char* kHomeScene = "MainScene";
  static constexpr const char* kLogoutQuestion = "是否确定退出登录？";
  static constexpr const char* kRemoveQuestion = "是否确定注销账号，并退出应用？";
  static constexpr const char* kNoWebView = "当前设备不支持webview!!!";
  static constexpr float kLeaveDelay = 0.05f;

  Parent();
  static std::shared_ptr<BaseScene> create(const Args& args);
  std::string_view className() const override { return "Parent"; }

  void onEnterTransitionFinish() override;

  // Widens the panels by the screen's extra width (see fitFor).
  void fit();
  void onClickTabBtn(engine::ui::Widget* sender);
  void selectByTabSign(const std::string& sign);
  void initAccountPanel();
  void initSetPanel();
  void initReportPanel();
  void initAboutUsPanel() {}
  // Sends the changed profile fields, if the account panel was set up.
  void saveInfo();
  void onClickBackBtn(engine::ui::Widget* sender);
  void onClickBtnxieyi(engine::ui::Widget* sender);
  void onClickBtnyinsi(engine::ui::Widget* sender);
  void openWebView(const std::string& url);

  // The study time and speed a slider released at `percent` stands for.
  static int studyTimeFor(float percent);
  static int studySpeedFor(float percent);
  static float studyTimePercent(int minutes);  // negative: none
  static float studySpeedPercent(int speed);

  const std::optional<std::string>& tabSign() const { return tabSign_; }
  engine::ui::WebView* webView() const { return webView_.get(); }

 private:
  void showTab(const std::string& sign);
  void fitBy(float x);
  void colourAgeButtons(int age);
  void refreshGender();
  void showAges(bool shown);
  void hideAges() { showAges(false); }
  void onSliderReleased(engine::ui::Slider* slider, bool time);
  void markStudyTime(int minutes);
  void markStudySpeed(int speed);
  void showMusicSwitch();
  void logOut();
  void removeAccount();

  std::optional<std::string> tabSign_;
  std::map<std::string, bool> panelReady_;
  // The profile as it was when the account panel was set up.
  bool profileRecorded_ = false;
  std::string startName_;
  engine::codec::Json startAge_;
  int startGender_ = 0;
  bool agesShown_ = false;
  bool musicOn_ = true;
  std::shared_ptr<engine::ui::WebView> webView_;
};
