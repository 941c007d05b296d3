/*
 * Builds the web view, shows it and takes it away again. create makes the view with its link
 * filter and close button, show places and loads it, and open joins the two and adds the
 * page-driven ways to close. The close button, a close call and a failed load all end in remove,
 * so the cleanup and the callback sit in one place.
 */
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
constexpr const char* kRemovedHook = "PageWebView.onRemoved";
constexpr float kCloseMargin = 60.f;

}  // namespace

std::string pageCallScheme() {
  const std::string scheme = appSettings().text(engine::settings::keys::pageCallScheme);
  return scheme.empty() ? kDefaultScheme : scheme;
}

std::string pageCloseMarker() { return appSettings().text(engine::settings::keys::pageCloseMarker); }

bool isCloseCall(const std::string& url) { return url.find(pageCloseMarker()) != std::string::npos; }

std::shared_ptr<engine::ui::WebView> create(std::function<void()> onRemoved) {
  const engine::Size visible{config::CONFIG_SCREEN_WIDTH, config::CONFIG_SCREEN_HEIGHT};
  auto view = engine::ui::createWebView();
  view->setName(kViewName);
  view->setContentSize(visible);
  view->setAnchorPoint({0.5f, 0.5f});
  view->setPosition(visible.width / 2.f, visible.height / 2.f);
  view->setScalesPageToFit(true);
  view->setBackgroundTransparent();
  // Kept on the view itself, so remove needs nothing but the view to find the callback.
  if (onRemoved) view->setProperty(kRemovedHook, std::move(onRemoved));
  // Returning false keeps the view from loading the link.
  view->setOnShouldStartLoading([](engine::ui::WebView*, const std::string& link) {
    if (PageLinks::isOnPageHost(link)) return true;
    engine::log::warn("link off the page host dropped: " + link);
    return false;
  });

  auto close = engine::ui::Button::create(kCloseButtonPicture);
  close->setName(kCloseButtonName);
  close->setPosition(visible.width - kCloseMargin, visible.height - kCloseMargin);
  // The view owns the button and the button keeps this handler, so a shared pointer here would
  // form a cycle and the view would never be freed.
  std::weak_ptr<engine::ui::WebView> weak = view;
  UiMgr::addTouchEventListener(close.get(), [weak](engine::ui::Widget*) {
    if (auto v = weak.lock()) remove(v.get());
  });
  view->addChild(close, 1);
  return view;
}

void remove(engine::ui::WebView* view) {
  // A view without a parent is already gone or was never shown. Leaving here keeps a second call
  // from running the callback again.
  if (!view || !view->getParent()) return;
  const engine::NodePtr hold = view->shared();  // the removal may drop the last owner
  // Fetched before the view is detached and run after it, so the callback finds the view already
  // off its parent.
  const auto onRemoved = view->getPropertyOr<std::function<void()>>(kRemovedHook, {});
  view->removeFromParent();
  if (onRemoved) onRemoved();
}

void show(engine::Node& parent, const std::shared_ptr<engine::ui::WebView>& view, const std::string& url) {
  parent.addChild(view, kZOrder);
  view->loadURL(url, true);
}

std::shared_ptr<engine::ui::WebView> open(engine::Node& scene, const std::string& url) {
  auto view = create();
  // The scheme and both handlers are set before show starts the load, so an early call or failure
  // is not missed.
  view->setJavascriptInterfaceScheme(pageCallScheme());
  view->setOnJSCallback([](engine::ui::WebView* sender, const std::string& call) {
    if (isCloseCall(call)) remove(sender);
  });
  view->setOnDidFailLoading([](engine::ui::WebView* sender, const std::string& failed) {
    engine::log::warn("page failed to load: " + failed);
    remove(sender);
  });
  show(scene, view, url);
  return view;
}

}  // namespace PageWebView
