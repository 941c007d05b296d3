#pragma once
// The user agreement and the privacy policy: how their addresses are formed
// and whether a page goes to the device browser or to an in-app web view.
#include <functional>
#include <string>

namespace PageLinks {

enum class Page { Agreement, Privacy };

inline constexpr const char* kAgreementPath = "/agreement.html";
inline constexpr const char* kPrivacyPath = "/privacy.html";
inline constexpr const char* kQuery = "?app=tilo";
inline constexpr const char* kIosExtra = "&channel=1";
inline constexpr const char* kBrowserExtra = "&close=hidden";
// The tablet edition's channel, whose pages go to the device browser.
inline constexpr int kBrowserChannel = 29;

// The setting pageHost (scheme and host, no trailing "/"), else the scheme
// and host of the API base address; empty when neither is set.
std::string pageHost();
// The page host, the page's path and the query ("&channel=1" on iOS).
std::string pageAddress(Page page);
// True when the address lies on the page host.
bool isOnPageHost(const std::string& url);

// Channel 29: the host's browser gets the address with "&close=hidden";
// only its answer "windows" (the desktop host) opens the web view instead.
// Any other channel: the web view.
void openPage(Page page, const std::function<void(const std::string& url)>& openWebView);

}  // namespace PageLinks
