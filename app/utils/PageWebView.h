#pragma once
// The in-app web view of the agreement pages: the size of the visible
// screen, centred, the page scaled to fit on a transparent background,
// loaded afresh, with its close button Button_closeWebView. Links that leave
// the page host are dropped (logged).
//
// As the parent centre and the login scene show it (open), it goes when the
// page calls the app through the page-call scheme with the close marker,
// when its close button is tapped and when the page fails to load.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}
namespace engine::ui {
class WebView;
}

namespace PageWebView {

inline constexpr const char* kViewName = "webView";
inline constexpr const char* kCloseButtonName = "Button_closeWebView";
inline constexpr const char* kCloseButtonPicture = "view/common/btn_close.png";
inline constexpr int kZOrder = 50;

// The page-call scheme: the setting pageCallScheme, else "popolo".
std::string pageCallScheme();
// The setting pageCloseMarker: the text a page call must hold to close the
// view; empty (the default): every call closes it.
std::string pageCloseMarker();
bool isCloseCall(const std::string& url);

// The view with its close button and the page-host check, not yet placed or
// loaded; `onRemoved` runs whenever remove() takes it away.
std::shared_ptr<engine::ui::WebView> create(std::function<void()> onRemoved = {});
// Takes the view off its parent (once) and runs its onRemoved.
void remove(engine::ui::WebView* view);
// Adds the view on top of `parent` and loads `url` with the cache cleared.
void show(engine::Node& parent, const std::shared_ptr<engine::ui::WebView>& view, const std::string& url);

// The view of the parent centre and the login scene, on top of `scene`.
std::shared_ptr<engine::ui::WebView> open(engine::Node& scene, const std::string& url);

}  // namespace PageWebView
