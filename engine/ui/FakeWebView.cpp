/*
 * Records each load request and keeps the latest URL.
 */
#include "engine/ui/FakeWebView.h"

namespace engine::ui {

void FakeWebView::loadURL(const std::string& url, bool cleanCachedData) {
  url_ = url;
  loads_.push_back({url, cleanCachedData});
}

}  // namespace engine::ui
