#include "app/utils/PageWebView.h"

#include "app/app/Services.h"
#include "app/mgr/UiMgr.h"
#include "app/utils/PageLinks.h"
#include "engine/base/Log.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "src/config.h"

namespace PageWebView {

namespace {

constexpr const char* kDefaultScheme = "popolo";
constexpr float kCloseMargin = 60.f;

void removeView(engine::ui::WebView* view) {
  if (view && view->getParent()) view->removeFromParent();
}

}  // namespace

std::string pageCallScheme() {
  const std::string scheme = appSettings().text(engine::settings::keys::pageCallScheme);
  return scheme.empty() ? kDefaultScheme : scheme;
}

std::shared_ptr<engine::ui::WebView> open(engine::Node& scene, const std::string& url) {
  const engine::Size visible{config::CONFIG_SCREEN_WIDTH, config::CONFIG_SCREEN_HEIGHT};
  auto view = engine::ui::createWebView();
  view->setName(kViewName);
  view->setContentSize(visible);
  view->setAnchorPoint({0.5f, 0.5f});
  view->setPosition(visible.width / 2.f, visible.height / 2.f);
  view->setScalesPageToFit(true);
  view->setBackgroundTransparent();
  view->setJavascriptInterfaceScheme(pageCallScheme());
  view->setOnJSCallback([](engine::ui::WebView* sender, const std::string&) { removeView(sender); });
  view->setOnDidFailLoading([](engine::ui::WebView* sender, const std::string& failed) {
    engine::log::warn("page failed to load: " + failed);
    removeView(sender);
  });
  view->setOnShouldStartLoading([](engine::ui::WebView*, const std::string& link) {
    if (PageLinks::isOnPageHost(link)) return true;
    engine::log::warn("link off the page host dropped: " + link);
    return false;
  });

  auto close = engine::ui::Button::create(kCloseButtonPicture);
  close->setName(kCloseButtonName);
  close->setPosition(visible.width - kCloseMargin, visible.height - kCloseMargin);
  std::weak_ptr<engine::ui::WebView> weak = view;
  UiMgr::addTouchEventListener(close.get(), [weak](engine::ui::Widget*) {
    if (auto v = weak.lock()) removeView(v.get());
  });
  view->addChild(close, 1);

  scene.addChild(view, kZOrder);
  view->loadURL(url, true);
  return view;
}

}  // namespace PageWebView
