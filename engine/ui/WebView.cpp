/*
 * Decides what becomes of a link that the page follows, and hands out web views from a replaceable
 * factory. followLink reports page-call links, asks the should-start check about others and passes
 * the allowed ones to loadURL. The send helpers share one guarded route to the listeners.
 */
#include "engine/ui/WebView.h"

#include <algorithm>
#include <cctype>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/ui/FakeWebView.h"

namespace engine::ui {

namespace {

WebViewFactory& factory() {
  static WebViewFactory instance;
  return instance;
}

}  // namespace

bool hasScheme(const std::string& url, const std::string& scheme) {
  // The size test comes before the index. "App:close" is in "app" because index 3 holds the colon,
  // while plain "app" is too short.
  if (scheme.empty() || url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
  return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

void WebView::followLink(const std::string& url) {
  if (hasScheme(url, scheme_)) {
    sendJSCallback(url);
    return;
  }
  if (shouldStart_) {
    // Stays false if the check fails before giving an answer, so the link is dropped.
    bool allowed = false;
    auto keep = weak_from_this().lock();
    guarded("web view should-start", [&] { allowed = shouldStart_(this, url); });
    if (!allowed) {
      log::info("web view: link not followed: " + url);
      return;
    }
  }
  loadURL(url, false);
}

void WebView::send(const UrlCallback& callback, const std::string& url, const char* where) {
  if (!callback) return;
  auto keep = weak_from_this().lock();
  auto copy = callback;  // the listener may replace itself
  guarded(where, [&] { copy(this, url); });
}

void WebView::sendDidFinish(const std::string& url) { send(didFinish_, url, "web view loaded"); }
void WebView::sendDidFail(const std::string& url) { send(didFail_, url, "web view failed"); }
void WebView::sendJSCallback(const std::string& url) { send(jsCallback_, url, "web view page call"); }

void setWebViewFactory(WebViewFactory f) { factory() = std::move(f); }

WebViewPtr createWebView() {
  if (factory()) {
    // A factory that returns null also falls through to the fake.
    if (auto view = factory()()) return view;
  }
  return std::make_shared<FakeWebView>();
}

}  // namespace engine::ui
