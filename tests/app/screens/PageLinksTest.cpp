// The agreement and privacy pages: addresses by platform, the browser of
// the tablet edition, and the in-app web view with its ways of closing.
#include "ScreensFixture.h"

#include "app/mgr/UiMgr.h"
#include "app/scenes/Parent.h"
#include "app/utils/PageLinks.h"
#include "app/utils/PageWebView.h"
#include "engine/ui/FakeWebView.h"
#include "src/config.h"

using engine::host::Reply;
using engine::ui::FakeWebView;

namespace {

// Pages are opened from the parent centre, with a fake web view and a fake host that record what
// they were asked to do.
class PageLinksTest : public ScreensTest {
 public:
  void enterParent() {
    logIn(engine::codec::Json{{"usid", "U9"}});
    show("Parent");
  }
  // Looked up anew on each call, because the view is removed when it closes. Null means that no
  // page is open.
  FakeWebView* view() const { return dynamic_cast<FakeWebView*>(find(PageWebView::kViewName)); }
  // Reads the first argument of each call as text. A call with no argument or another type throws,
  // so a badly formed call cannot go unnoticed.
  std::vector<std::string> browserCalls() const {
    std::vector<std::string> urls;
    for (const auto& call : host.callsTo("jumpToBrowserForKXM")) urls.push_back(std::get<std::string>(call.arguments.at(0)));
    return urls;
  }
  // The pages are expected on the test server, and its port is read at the time of the call.
  std::string pageHostUrl() const { return "https://127.0.0.1:" + std::to_string(server.port()); }
};

}  // namespace

// On iOS the address gains "&channel=1". The page host setting takes effect at once, and its
// trailing slash is not doubled when the page name is added.
TEST_F(PageLinksTest, AddressesFollowThePlatformAndTheSettings) {
  EXPECT_EQ(PageLinks::pageAddress(PageLinks::Page::Agreement), pageHostUrl() + "/agreement.html?app=tilo");
  usePlatform("ios");
  EXPECT_EQ(PageLinks::pageAddress(PageLinks::Page::Privacy), pageHostUrl() + "/privacy.html?app=tilo&channel=1");
  settings.set(engine::settings::keys::pageHost, "https://pages.example/");
  EXPECT_EQ(PageLinks::pageAddress(PageLinks::Page::Agreement), "https://pages.example/agreement.html?app=tilo&channel=1");
  // The host is compared without regard to case but as a whole name, so one that merely begins
  // with it does not match. The scheme counts too: plain http is refused.
  EXPECT_TRUE(PageLinks::isOnPageHost("https://PAGES.example/x.html"));
  EXPECT_FALSE(PageLinks::isOnPageHost("https://pages.example.evil/x.html"));
  EXPECT_FALSE(PageLinks::isOnPageHost("http://pages.example/x.html"));
}

// Each row sets the platform, the channel and the browser's answer, then checks which of three
// things happened: a browser call, a web view or a message.
TEST_F(PageLinksTest, TheParentCentreOpensPagesByPlatformChannelAndBrowserAnswer) {
  struct Case {
    const char* platform;
    long long channel;
    Reply browser;
    const char* button;
    std::vector<std::string> browserUrls;  // what the host was asked to open
    std::string viewUrl;                   // empty: no view
    std::vector<std::string> messages;
  };
  const std::string agreement = pageHostUrl() + "/agreement.html?app=tilo";
  const std::string privacy = pageHostUrl() + "/privacy.html?app=tilo";
  // On Android, channel 29 asks the browser first, with "&close=hidden" added. A true or false
  // answer ends it there, but a text answer also opens the in-app view with the plain address.
  // Channel 7 goes straight to the view, and Windows has neither and shows a message.
  const Case cases[] = {
      {"android", 7, {}, "xieyiBtn", {}, agreement, {}},
      {"android", 29, {true, true}, "xieyiBtn", {agreement + "&close=hidden"}, "", {}},
      {"android", 29, {true, false}, "yinsiBtn", {privacy + "&close=hidden"}, "", {}},
      {"android", 29, {true, std::string("windows")}, "xieyiBtn", {agreement + "&close=hidden"}, agreement, {}},
      {"ios", 0, {}, "yinsiBtn", {}, privacy + "&channel=1", {}},
      {"mac", 0, {}, "xieyiBtn", {}, agreement, {}},
      {"windows", 0, {}, "xieyiBtn", {}, "", {"当前设备不支持webview!!!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.channel) + " " + c.button);
    usePlatform(c.platform);
    // The host keeps its calls from row to row, so without this browserCalls() would still list
    // the addresses of earlier rows.
    host.clearCalls();
    host.setAnswer("getChannel", Reply{true, c.channel});
    host.setAnswer("jumpToBrowserForKXM", c.browser);
    const std::size_t messagesBefore = messages().size();
    // Showing the parent centre again also leaves the previous row's view behind. Otherwise the
    // Windows row would find the one opened for the Mac.
    enterParent();
    tapNode(find(c.button));
    EXPECT_EQ(browserCalls(), c.browserUrls);
    if (c.viewUrl.empty()) {
      EXPECT_EQ(view(), nullptr);
    } else {
      ASSERT_NE(view(), nullptr);
      // Exactly one load, so the page is not requested twice while the view is being set up.
      ASSERT_EQ(view()->loads().size(), 1u);
      EXPECT_EQ(view()->loads()[0].url, c.viewUrl);
      EXPECT_TRUE(view()->loads()[0].cleanCachedData);
      EXPECT_TRUE(view()->getScalesPageToFit());
      EXPECT_TRUE(view()->isBackgroundTransparent());
      EXPECT_EQ(view()->getJavascriptInterfaceScheme(), "popolo");
      EXPECT_EQ(view()->getContentSize(), (engine::Size{config::CONFIG_SCREEN_WIDTH, config::CONFIG_SCREEN_HEIGHT}));
    }
    const auto all = messages();
    // Messages pile up over the rows, so only those added since messagesBefore are compared.
    EXPECT_EQ(std::vector<std::string>(all.begin() + messagesBefore, all.end()), c.messages);
  }
}

// With no close marker set, any link in the popolo scheme closes the view, with or without the two
// slashes. A failed load closes it too, so the user is not left with an empty page.
TEST_F(PageLinksTest, TheViewClosesOnAPageCallAFailureOrItsButtonAndKeepsToThePageHost) {
  host.setAnswer("getChannel", Reply{true, 7LL});
  enterParent();
  struct Case {
    const char* what;
    std::function<void(PageLinksTest&, FakeWebView&)> act;
  } cases[] = {
      {"page call", [](PageLinksTest&, FakeWebView& v) { v.followLink("popolo:close"); }},
      {"another page call", [](PageLinksTest&, FakeWebView& v) { v.followLink("popolo://anything?at=all"); }},
      {"load failure", [](PageLinksTest&, FakeWebView& v) { v.failLoading(); }},
      {"close button", [](PageLinksTest& t, FakeWebView& v) {
         t.tapNode(v.getChildByName(PageWebView::kCloseButtonName));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tapNode(find("xieyiBtn"));
    ASSERT_NE(view(), nullptr);
    c.act(*this, *view());
    // The view need not be gone during the callback itself, so it gets one frame before the check.
    harness.frames(1);
    EXPECT_EQ(view(), nullptr);
  }

  tapNode(find("yinsiBtn"));
  ASSERT_NE(view(), nullptr);
  // A link to another host is ignored: the view stays open and its list of loads does not grow.
  // The link after it is on the page host and becomes the second load.
  view()->followLink("https://elsewhere.example/ads.html");
  view()->followLink(pageHostUrl() + "/agreement.html?app=tilo");
  ASSERT_EQ(view()->loads().size(), 2u);  // the page itself, then the on-host link
  EXPECT_EQ(view()->loads()[1].url, pageHostUrl() + "/agreement.html?app=tilo");
}

// Setting a marker narrows the rule: a page call without it does nothing, and the view stays until
// a call carries it.
TEST_F(PageLinksTest, WithACloseMarkerSetOnlyACallCarryingItClosesTheView) {
  host.setAnswer("getChannel", Reply{true, 7LL});
  settings.set(engine::settings::keys::pageCloseMarker, "pp-close");
  enterParent();
  tapNode(find("xieyiBtn"));
  ASSERT_NE(view(), nullptr);
  view()->followLink("popolo:open?page=2");
  harness.frames(1);
  ASSERT_NE(view(), nullptr) << "another call is dropped";
  view()->followLink("popolo:pp-close");
  harness.frames(1);
  EXPECT_EQ(view(), nullptr);
}
