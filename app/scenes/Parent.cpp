/*
 * Runs the parent centre's shell: it wires the tab and back buttons, stretches the layout to the
 * screen, switches panels and sends profile edits. On entry it connects the listeners, fits the
 * layout and then picks the account tab, which goes through the same selectByTabSign() as a tap.
 * That method shows the chosen panel and fills it on the first visit, with panelReady_ remembering
 * which are done. After the account panel is filled, the name, age and gender are recorded as a
 * baseline, and saveInfo() later sends just what differs from it.
 */
#include "app/scenes/Parent.h"

#include <array>
#include <cmath>

#include "app/mgr/Const.h"
#include "app/mgr/HttpMgr.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/GlobalHelpers.h"
#include "app/utils/PageLinks.h"
#include "app/utils/PageWebView.h"
#include "app/utils/ScreenMessage.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"

namespace {

// Ties one tab together: the button node's name, the sign that selectByTabSign() takes, and the
// panel node to show.
struct TabInfo {
  const char* button;
  const char* sign;
  const char* panel;
};
constexpr std::array<TabInfo, 4> kTabs{{{"Button_tab1", "account", "Panel_account"},
                                        {"Button_tab2", "set", "Panel_set"},
                                        {"Button_tab3", "report", "Panel_report"},
                                        {"Button_tab4", "aboutus", "Panel_aboutus"}}};
constexpr float kChosenTabScale = 1.2f;
// Width taken off the about list's gain in fitBy() before its content is scaled; it is compared
// with g, not e.
constexpr float kAboutMargin = 110.f;

// Adds to the current width, so applying it twice to a node widens it twice.
void widen(engine::Node* node, float e) {
  if (!node) return;
  const engine::Size size = node->getContentSize();
  node->setContentSize({size.width + e, size.height});
}

void moveRight(engine::Node* node, float dx) {
  if (node) node->setPositionX(node->getPosition().x + dx);
}

}  // namespace

Parent::Parent() { loadCsbRes(kLayout); }

std::shared_ptr<BaseScene> Parent::create(const Args&) { return std::make_shared<Parent>(); }

void Parent::onEnterTransitionFinish() {
  BaseScene::onEnterTransitionFinish();
  for (const auto& tab : kTabs) {
    UiMgr::addTouchEventListener(field<engine::ui::Widget>(tab.button),
                                 [this](engine::ui::Widget* sender) { onClickTabBtn(sender); });
  }
  UiMgr::addTouchEventListener(field<engine::ui::Widget>("Button_back"),
                               [this](engine::ui::Widget* sender) { onClickBackBtn(sender); });
  // Runs once, before a panel is filled: fitBy() adds to current sizes and positions, so a second
  // call would stretch the layout again. It also scales cellRowTempl before the report clones it.
  fit();
  selectByTabSign("account");
  field("changeHeadBtn")->setVisible(false);
}

void Parent::fit() { fitBy(field("Panel_leftTop")->getScaleX()); }

// x is the scale of Panel_leftTop. The design width of 1280 shrinks to 1280 * x, leaving a gap g,
// and e is that gap in the panels' own unscaled units. With x = 0.8, g is 256 and e is 320. For x
// above 1 both are negative, so widths shrink and nodes move left.
void Parent::fitBy(float x) {
  // Done before the early return, so the row template is hidden at every scale; the report makes
  // each clone visible itself.
  field("cellRowTempl")->setVisible(false);
  if (x <= 0.f || x == 1.f) return;
  const float g = 1280.f - 1280.f * x;
  const float e = g / x;
  // Both list widths must be read before the loops below widen the lists, as the scales further
  // down are ratios to the old widths.
  const float learnedWidth = field("ListView_learned")->getContentSize().width;
  const float usWidth = field("ListView_us")->getContentSize().width;

  for (const auto& tab : kTabs) {
    engine::Node* panel = field(tab.panel);
    // Blocks are numbered from 1 without gaps: the first missing number ends the loop.
    for (int k = 1; auto* block = panel->getChildByName("block" + std::to_string(k)); ++k) widen(block, e);
  }
  for (const char* name : {"accountPanelBtn", "listBg", "topBg", "ListView_learned", "ListView_us"}) widen(field(name), e);
  for (int k = 1; k <= 5; ++k) {
    engine::Node* bar = field("loadingbarBg_" + std::to_string(k));
    widen(bar, e);
    widen(bar->getChildByName("LoadingBar"), e);
    // The count label sits past the bar, so it moves by the whole extra width while the bar grows.
    moveRight(bar->getChildByName("per"), e);
  }
  for (const char* name : {"Panel_xieyi", "exitLoginBtn", "LogoutBtn", "pinyin2Tag", "learnedSign", "notMastereSign"}) {
    moveRight(field(name), e);
  }
  // Half the extra width keeps these at the same offset from the middle of a widened block.
  for (const char* name : {"listTitle", "daysTag"}) moveRight(field(name), e / 2.f);
  for (const char* name : {"timeSlider", "speedSlider"}) moveRight(field(name), e / 3.f);
  // Scales a report row by the same ratio as its list: a list 800 wide with e = 320 gives 1.4.
  field("cellRowTempl")->setScale((learnedWidth + e) / learnedWidth);

  engine::Node* us = field("Panel_us");
  engine::Node* women = field("Image_women");
  if (e > 0.f) {
    // With x = 0.8 the gap of 256 exceeds the margin, so Panel_us is scaled to the list's gain
    // less 110. With x = 0.95 the gap is 64, so the panel keeps scale 1 and just the picture
    // moves, by about 34.
    if (kAboutMargin <= g) {
      const float scale = (usWidth + e - kAboutMargin) / usWidth;
      us->setScale(scale);
      // 55 is half of kAboutMargin; dividing by the scale gives the same distance on screen for a
      // node inside the scaled panel.
      moveRight(women, 55.f / scale);
    } else {
      us->setScale(1.f);
      moveRight(women, e / 2.f);
    }
  }
}

void Parent::onClickTabBtn(engine::ui::Widget* sender) {
  for (const auto& tab : kTabs) {
    if (sender && sender->getName() == tab.button) selectByTabSign(tab.sign);
  }
}

void Parent::selectByTabSign(const std::string& sign) {
  // tabSign_ starts empty and an empty optional equals no string, so the first selection always
  // gets through; choosing the current tab again does nothing.
  if (tabSign_ == sign) return;
  tabSign_ = sign;
  showTab(sign);
  // A sign seen for the first time is inserted as false. The reference stays valid while the panel
  // is set up, because map insertions do not move elements.
  bool& ready = panelReady_[sign];
  if (sign == "account") {
    if (!ready) {
      initAccountPanel();
      // Read from the label after initAccountPanel() has filled it, so a made-up default name
      // counts as the starting name and is not sent as a change.
      startName_ = field<engine::ui::Text>("nameFiled")->getString();
      startAge_ = PlayerInfoMgr::getAge();
      startGender_ = PlayerInfoMgr::getGender();
      profileRecorded_ = true;
      field<engine::ui::Widget>("nameFiled")->setTouchEnabled(false);
    }
    hideAges();
  } else if (!ready) {
    if (sign == "set") initSetPanel();
    if (sign == "report") initReportPanel();
    if (sign == "aboutus") initAboutUsPanel();
  }
  ready = true;
}

// Sets every tab on each call, so the previous tab needs no separate reset. Buttons without a
// "shine" or "content" child are skipped.
void Parent::showTab(const std::string& sign) {
  for (const auto& tab : kTabs) {
    const bool chosen = sign == tab.sign;
    engine::Node* button = field(tab.button);
    if (auto* shine = button->getChildByName("shine")) shine->setVisible(chosen);
    if (auto* content = button->getChildByName("content")) content->setScale(chosen ? kChosenTabScale : 1.f);
    field(tab.panel)->setVisible(chosen);
  }
}

void Parent::saveInfo() {
  // Without a recorded baseline, every field would look changed.
  if (!profileRecorded_) return;
  engine::codec::Json changed = engine::codec::Json::object();
  const std::string name = field<engine::ui::Text>("nameFiled")->getString();
  if (name != startName_) {
    PlayerInfoMgr::setNickName(name);
    changed["k1"] = name;
  }
  const auto age = helpers::toNumber(PlayerInfoMgr::getAge());
  // An age that cannot be read as a number is not sent. Going from 3 to 5 sends k7 = 5; going back
  // to 3 before leaving sends nothing.
  if (age != helpers::toNumber(startAge_) && age) changed["k7"] = static_cast<long long>(std::lround(*age));
  const int gender = PlayerInfoMgr::getGender();
  if (gender != startGender_) changed["k3"] = gender == 1 ? 1 : 0;
  if (changed.empty()) return;
  HttpMgr::request(Uri::MODIFY_INFO, changed);
  // Sent once: a later call (a logout after the back button) has nothing new.
  startName_ = name;
  startAge_ = PlayerInfoMgr::getAge();
  startGender_ = gender;
}

void Parent::onClickBackBtn(engine::ui::Widget*) {
  saveInfo();
  // The scene change is scheduled, not made inside the button's own touch callback.
  scheduleOnce([] { UiMgr::showScene(kHomeScene); }, kLeaveDelay, "leave");
}

void Parent::onClickBtnxieyi(engine::ui::Widget*) {
  hideAges();
  PageLinks::openPage(PageLinks::Page::Agreement, [this](const std::string& url) { openWebView(url); });
}

void Parent::onClickBtnyinsi(engine::ui::Widget*) {
  hideAges();
  PageLinks::openPage(PageLinks::Page::Privacy, [this](const std::string& url) { openWebView(url); });
}

void Parent::openWebView(const std::string& url) {
  if (NativeMgr::platform() == "windows") {
    showScreenMessage(kNoWebView);
    return;
  }
  // The scene keeps the handle of the latest page; opening another replaces it.
  webView_ = PageWebView::open(*this, url);
}
