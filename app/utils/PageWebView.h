#pragma once
// The in-app web view of the agreement pages, as the parent centre and the
// login scene show it: the size of the visible screen, centred, the page
// scaled to fit on a transparent background, loaded afresh. It goes when
// the page calls the app through the page-call scheme (whatever the call
// says), when its close button Button_closeWebView is tapped and when the
// page fails to load. Links that leave the page host are dropped (logged).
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
// Adds the view on top of `scene` and loads `url`; returns the view.
std::shared_ptr<engine::ui::WebView> open(engine::Node& scene, const std::string& url);

}  // namespace PageWebView
