#pragma once
// The desktop web view: the page, its style sheets and its images fetched
// over HTTPS only (TLS verified) by the engine's HTTP client, laid out by
// litehtml to the view's width and drawn as engine nodes in a vertical
// scroll view that takes the touches it covers. Scripts do not run; a tap
// on a link follows it (WebView::followLink). A page loads when it and its
// style sheets have come; images show as they arrive.
//
// "did finish" follows a page whose text came with status 200; "did fail"
// an address that is not https, a refused or failed request or another
// status. The HTTP client must outlive the view.
#include <memory>
#include <string>

#include "engine/net/Http.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WebView.h"

namespace engine::net {
class HttpClient;
}  // namespace engine::net

namespace engine::ui {

class HtmlWebView : public WebView {
 public:
  static constexpr float kDefaultFontSize = 24.f;

  explicit HtmlWebView(net::HttpClient& http);
  ~HtmlWebView() override;
  static WebViewFactory factory(net::HttpClient& http);

  std::string_view className() const override { return "HtmlWebView"; }

  void loadURL(const std::string& url, bool cleanCachedData) override;
  const std::string& getURL() const override { return url_; }

  ScrollView* scrollView() const { return scroll_.get(); }
  // The laid-out page's size in page pixels (0 before a page is shown).
  Size pageSize() const;
  // A tap at a world point, as a finger's (tests use it too).
  void clickAt(Vec2 worldPoint);

  void cleanup() override;

 protected:
  void onSizeChanged() override;

 private:
  struct Page;
  void fetchPage();
  void fetch(const std::string& address, bool styleSheet);
  void onPage(const net::HttpResponse& response, unsigned generation);
  void onResource(const std::string& address, bool styleSheet, const net::HttpResponse& response,
                  unsigned generation);
  void failLoad(const std::string& why);
  // Parses the page again when every sheet it named has come.
  void buildDocument();
  void layOut();
  void cancelRequests();

  net::HttpClient& http_;
  std::string url_;
  unsigned generation_ = 0;
  std::unique_ptr<Page> page_;
  ScrollViewPtr scroll_;
  NodePtr content_;
  NodePtr background_;
};

}  // namespace engine::ui
