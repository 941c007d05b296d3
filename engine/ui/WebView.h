#pragma once
// A web view widget: shows one page in its content box. Addresses of the
// registered page-call scheme ("app:close") that the page navigates to are
// reported to the page-call listener instead of being loaded; every other
// link is offered to the should-start check first (false drops it) and then
// loaded in place.
//
//   auto view = engine::ui::createWebView();
//   view->setContentSize(visible);
//   view->setScalesPageToFit(true);
//   view->setJavascriptInterfaceScheme("popolo");
//   view->setOnJSCallback([](WebView*, const std::string& url) { ... });
//   view->loadURL("https://host/page.html", true);
//
// The platform layer installs the factory (the desktop build: litehtml over
// the engine's HTTP client); until it does, createWebView() makes a
// FakeWebView.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class WebView;
using WebViewPtr = std::shared_ptr<WebView>;

class WebView : public Widget {
 public:
  using UrlCallback = std::function<void(WebView* sender, const std::string& url)>;
  using ShouldStartCallback = std::function<bool(WebView* sender, const std::string& url)>;

  std::string_view className() const override { return "WebView"; }

  void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
  bool getScalesPageToFit() const { return scalesPageToFit_; }
  void setBackgroundTransparent() { transparent_ = true; }
  bool isBackgroundTransparent() const { return transparent_; }
  // The scheme without ":"; empty: none.
  void setJavascriptInterfaceScheme(std::string scheme) { scheme_ = std::move(scheme); }
  const std::string& getJavascriptInterfaceScheme() const { return scheme_; }

  // Loads the page; `cleanCachedData` forgets what earlier loads fetched.
  virtual void loadURL(const std::string& url, bool cleanCachedData) = 0;
  // The address of the page shown or loading (empty before the first load).
  virtual const std::string& getURL() const = 0;

  void setOnShouldStartLoading(ShouldStartCallback callback) { shouldStart_ = std::move(callback); }
  void setOnDidFinishLoading(UrlCallback callback) { didFinish_ = std::move(callback); }
  void setOnDidFailLoading(UrlCallback callback) { didFail_ = std::move(callback); }
  void setOnJSCallback(UrlCallback callback) { jsCallback_ = std::move(callback); }

  // A navigation the page asks for (a followed link): reported when it is in
  // the page-call scheme, else loaded unless the should-start check refuses.
  void followLink(const std::string& url);

 protected:
  // Each runs its listener in the error boundary (the view may be removed by it).
  void sendDidFinish(const std::string& url);
  void sendDidFail(const std::string& url);
  void sendJSCallback(const std::string& url);

 private:
  void send(const UrlCallback& callback, const std::string& url, const char* where);

  bool scalesPageToFit_ = false;
  bool transparent_ = false;
  std::string scheme_;
  ShouldStartCallback shouldStart_;
  UrlCallback didFinish_, didFail_, jsCallback_;
};

using WebViewFactory = std::function<WebViewPtr()>;
// An empty factory puts the fake back.
void setWebViewFactory(WebViewFactory factory);
WebViewPtr createWebView();

// True when `url` is in `scheme` ("popolo:..." for "popolo"; letter case ignored).
bool hasScheme(const std::string& url, const std::string& scheme);

}  // namespace engine::ui
