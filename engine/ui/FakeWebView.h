#pragma once
// A web view that fetches and draws nothing: it records the loads it was
// asked for, and a test plays the page with finishLoading(), failLoading()
// and followLink() (a link the page follows).
#include <string>
#include <vector>

#include "engine/ui/WebView.h"

namespace engine::ui {

class FakeWebView : public WebView {
 public:
  struct Load {
    std::string url;
    bool cleanCachedData = false;
  };

  std::string_view className() const override { return "FakeWebView"; }

  void loadURL(const std::string& url, bool cleanCachedData) override;
  const std::string& getURL() const override { return url_; }

  const std::vector<Load>& loads() const { return loads_; }
  void finishLoading() { sendDidFinish(url_); }
  void failLoading() { sendDidFail(url_); }

 private:
  std::string url_;
  std::vector<Load> loads_;
};

}  // namespace engine::ui
