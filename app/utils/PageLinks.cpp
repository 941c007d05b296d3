/*
 * Forms the page addresses, checks links against the page host and chooses where a page opens.
 * Everything rests on pageHost, read anew on each call, so a changed setting takes effect at once.
 */
#include "app/utils/PageLinks.h"

#include <variant>

#include "app/app/Services.h"
#include "app/mgr/Const.h"
#include "app/mgr/NativeMgr.h"
#include "engine/base/Log.h"
#include "engine/net/Url.h"
#include "engine/settings/Settings.h"

namespace PageLinks {

std::string pageHost() {
  // Trailing slashes go because the paths begin with one; a setting of only slashes counts as
  // unset.
  std::string host = appSettings().text(engine::settings::keys::pageHost);
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (!host.empty()) return host;
  return engine::net::urlOrigin(Const::HOST_NAME());
}

std::string pageAddress(Page page) {
  std::string address = pageHost() + (page == Page::Agreement ? kAgreementPath : kPrivacyPath) + kQuery;
  if (NativeMgr::platform() == "ios") address += kIosExtra;
  return address;
}

bool isOnPageHost(const std::string& url) {
  const std::string host = engine::net::urlOrigin(pageHost());
  // Without the empty test, a missing host would match any address that has no origin either.
  return !host.empty() && engine::net::urlOrigin(url) == host;
}

void openPage(Page page, const std::function<void(const std::string& url)>& openWebView) {
  const std::string address = pageAddress(page);
  if (NativeMgr::getChannel() == kBrowserChannel) {
    const engine::host::Value answer = NativeMgr::jumpToBrowserForKXM(address + kBrowserExtra);
    const auto* text = std::get_if<std::string>(&answer);
    // The web view gets the address without the browser extra. An answer that is not a text opens
    // nothing here.
    if (text && *text == "windows") openWebView(address);
    return;
  }
  openWebView(address);
}

}  // namespace PageLinks
