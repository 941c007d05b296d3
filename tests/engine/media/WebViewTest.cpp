// The web view: link handling shared by every kind (through the fake), and
// the litehtml view loading pages from the fake HTTPS server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FakeWebView.h"
#include "engine/ui/HtmlWebView.h"
#include "tests/support/FakeHttpsServer.h"
#include "tests/support/PollUntil.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 2 x 1 PNG (red, blue).
std::string tinyPng() {
  Image image;
  image.width = 2;
  image.height = 1;
  // Four bytes a pixel, red, green, blue and alpha, so 2 x 1 x 4 = 8 values.
  image.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  std::string error;
  // savePng() writes to a path, so the encoded bytes go through a temporary file and are read
  // back.
  const std::string path = ::testing::TempDir() + "/webview-tiny.png";
  EXPECT_TRUE(savePng(image, path, error)) << error;
  FILE* f = std::fopen(path.c_str(), "rb");
  std::string bytes;
  char buffer[4096];
  // Only the n bytes just read are appended, as the last block is mostly shorter than the buffer.
  // A count of 0 ends the loop.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// Puts three kinds of callback into one list, each entry being a word and the URL, so a test can
// check their order and that nothing else came. The callbacks point at this object, which must
// stay in place while the view can call them.
struct Listened {
  std::vector<std::string> events;
  void listen(WebView& view) {
    view.setOnDidFinishLoading([this](WebView*, const std::string& u) { events.push_back("finish " + u); });
    view.setOnDidFailLoading([this](WebView*, const std::string& u) { events.push_back("fail " + u); });
    view.setOnJSCallback([this](WebView*, const std::string& u) { events.push_back("call " + u); });
  }
};

template <typename T>
std::vector<T*> all(Node* root) {
  std::vector<T*> found;
  // Walks depth first, the root included and each parent ahead of its children. It is a
  // std::function because the lambda has to call itself. The pointers found are borrowed from the
  // tree and last only as long as its nodes.
  std::function<void(Node*)> walk = [&](Node* n) {
    if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
    for (auto& c : n->getChildren()) walk(c.get());
  };
  walk(root);
  return found;
}

}  // namespace

TEST(WebViewLinks, PageCallsAreReportedOtherLinksAskTheCheckThenLoad) {
  setWebViewFactory({});
  auto view = std::dynamic_pointer_cast<FakeWebView>(createWebView());
  ASSERT_NE(view, nullptr);
  Listened listened;
  listened.listen(*view);
  view->setJavascriptInterfaceScheme("popolo");
  std::vector<std::string> asked;
  // Allows one host and notes each URL it is asked about. rfind() from position 0 can match only
  // at the start, so it works as a prefix test.
  view->setOnShouldStartLoading([&](WebView*, const std::string& u) {
    asked.push_back(u);
    return u.rfind("https://pages.example/", 0) == 0;
  });
  view->loadURL("https://pages.example/a.html", true);
  // The scheme matches whatever its case, and the URL is reported just as the page wrote it.
  view->followLink("POPOLO:close?x=1");
  view->followLink("https://elsewhere.example/b.html");
  view->followLink("https://pages.example/b.html");
  EXPECT_EQ(listened.events, (std::vector<std::string>{"call POPOLO:close?x=1"}));
  // Neither the page call nor the first loadURL() is in this list: the check is asked only about
  // followed links that are not page calls.
  EXPECT_EQ(asked, (std::vector<std::string>{"https://elsewhere.example/b.html", "https://pages.example/b.html"}));
  // The refused link leaves no load, so there are two: the first with the flag given to loadURL(),
  // the followed one with the flag false.
  ASSERT_EQ(view->loads().size(), 2u);
  EXPECT_TRUE(view->loads()[0].cleanCachedData);
  EXPECT_EQ(view->loads()[1].url, "https://pages.example/b.html");
  EXPECT_FALSE(view->loads()[1].cleanCachedData);
}

class HtmlWebViewTest : public ::testing::Test {
 protected:
  HtmlWebViewTest() {
    // The CA file must be in the options before the client is built from them, or the test
    // server's certificate would be refused.
    options_.caFile = server_.caFile();
    http_ = std::make_unique<net::HttpClient>(options_);
    // The page has one link of each sort the tests need: relative paths, a path from the root, a
    // page call and another host.
    server_.handle("/page.html", [](const auto&) {
      return testsupport::FakeReply::text(200,
          "<html><head><link rel='stylesheet' href='style/page.css'></head><body>"
          "<h1 class='title'>用户协议</h1><p>Hello <a href='next.html'>next</a></p>"
          "<p><img src='/pic.png' width='40' height='20'></p>"
          "<p><a href='popolo:close'>关闭</a> <a href='https://elsewhere.example/x'>away</a></p>"
          "</body></html>");
    });
    server_.handle("/style/page.css", [](const auto&) {
      return testsupport::FakeReply::text(200, ".title { color: #ff0000; } body { background: #ffffff; }");
    });
    // The picture is encoded once, when the handler is made, and the same bytes answer each
    // request.
    server_.handle("/pic.png", [png = tinyPng()](const auto&) { return testsupport::FakeReply::text(200, png); });
    h_.runScene(make<Scene>());
    // The view is built on a reference to the client, so the client has to outlive it.
    view_ = std::make_shared<HtmlWebView>(*http_);
    view_->setContentSize({800, 600});
    view_->setJavascriptInterfaceScheme("popolo");
    view_->setScalesPageToFit(true);
    listened_.listen(*view_);
    h_.scene()->addChild(view_);
  }

  bool runUntil(const std::function<bool()>& done) {
    // The client is polled before the frame is run, so a reply that has just come can be handled
    // by the view in that same frame.
    return testsupport::pollUntil([&] { http_->poll(); h_.frames(1); }, done, std::chrono::seconds(5));
  }
  // Runs until the requests in flight have come.
  void settle() { runUntil([&] { return http_->pending() == 0; }); h_.frames(2); }

  // Finds the first label whose whole text matches, or null. The page's text is split into a label
  // for each word or Chinese character, so a longer phrase is not found.
  Label* labelWith(const std::string& text) {
    for (auto* l : all<Label>(view_.get())) if (l->getString() == text) return l;
    return nullptr;
  }

  testsupport::FakeHttpsServer server_;
  net::ClientOptions options_;
  // Members are destroyed from the last to the first, so the view and the harness with its scene
  // go before the client that the view uses.
  std::unique_ptr<net::HttpClient> http_;
  engine::testing::Harness h_;
  std::shared_ptr<HtmlWebView> view_;
  Listened listened_;
};

TEST_F(HtmlWebViewTest, LoadsThePageItsSheetAndImageAndDrawsThem) {
  view_->loadURL(server_.url("/page.html"), true);
  ASSERT_TRUE(runUntil([&] { return !listened_.events.empty(); }));
  // The page is reported as finished once, but its picture may still be on the way. Waiting for an
  // empty queue makes the sprites and requests checked below final.
  settle();
  EXPECT_EQ(listened_.events, (std::vector<std::string>{"finish " + server_.url("/page.html")}));
  auto* title = labelWith("用");  // Chinese text breaks between any two characters
  EXPECT_NE(labelWith("议"), nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getTextColor(), (Color4B{255, 0, 0, 255}));  // from the fetched sheet
  EXPECT_NE(labelWith("Hello"), nullptr);
  auto sprites = all<Sprite>(view_.get());
  ASSERT_EQ(sprites.size(), 1u);  // the image, at its given size
  // The picture is 2 x 1 and the page asks for 40 x 20, so the scales are 40 / 2 = 20 and 20 / 1 =
  // 20.
  EXPECT_FLOAT_EQ(sprites[0]->getScaleX(), 20.f);
  EXPECT_FLOAT_EQ(sprites[0]->getScaleY(), 20.f);
  EXPECT_EQ(view_->pageSize().width, 800.f);
  std::vector<std::string> paths;
  for (const auto& r : server_.requests()) paths.push_back(r.path);
  // The whole list is compared, so a second fetch of any of the three would fail as well.
  EXPECT_EQ(paths, (std::vector<std::string>{"/page.html", "/style/page.css", "/pic.png"}));
}

TEST_F(HtmlWebViewTest, ATapOnAPageCallLinkIsReportedAndNotLoaded) {
  view_->loadURL(server_.url("/page.html"), true);
  ASSERT_TRUE(runUntil([&] { return !listened_.events.empty(); }));
  settle();
  // The link's text is two characters and so two labels. A tap on the first one has to be enough.
  auto* close = labelWith("关");
  ASSERT_NE(close, nullptr);
  // The middle of the label is in the label's own coordinates, while tap() needs a point in the
  // world.
  const Vec2 at = close->convertToWorldSpace({close->getContentSize().width / 2, close->getContentSize().height / 2});
  h_.tap(at);
  EXPECT_EQ(listened_.events.back(), "call popolo:close");
  // The view's URL is still the page's, which shows that the call was not taken for a load.
  EXPECT_EQ(view_->getURL(), server_.url("/page.html"));
}

TEST_F(HtmlWebViewTest, ATapOnAPlainLinkLoadsItRelativeToThePage) {
  server_.handle("/next.html", [](const auto&) { return testsupport::FakeReply::text(200, "<p>second</p>"); });
  view_->loadURL(server_.url("/page.html"), true);
  ASSERT_TRUE(runUntil([&] { return !listened_.events.empty(); }));
  settle();
  auto* next = labelWith("next");
  ASSERT_NE(next, nullptr);
  // A point 4 in from the left edge lies within the word, so it hits the link itself.
  h_.tap(next->convertToWorldSpace({4, next->getContentSize().height / 2}));
  // The list already holds the first page's finish event, so waiting for an event would end at
  // once. The new page's text is what shows that it has come.
  ASSERT_TRUE(runUntil([&] { return labelWith("second") != nullptr; }));
  EXPECT_EQ(view_->getURL(), server_.url("/next.html"));
}

TEST_F(HtmlWebViewTest, FailuresAreReported) {
  // Three ways to fail: a path the server has no handler for, a port where no server is expected,
  // and a scheme that isn't for the web.
  struct Case {
    std::string url;
  } cases[] = {{server_.url("/missing.html")}, {"http://127.0.0.1:1/page.html"}, {"file:///etc/hosts"}};
  for (const auto& c : cases) {
    // Each case starts from an empty list, so the exact comparison also shows that a failure is
    // reported once and without a finish event.
    listened_.events.clear();
    view_->loadURL(c.url, true);
    ASSERT_TRUE(runUntil([&] { return !listened_.events.empty(); })) << c.url;
    EXPECT_EQ(listened_.events, (std::vector<std::string>{"fail " + c.url}));
    EXPECT_EQ(labelWith("Hello"), nullptr);
  }
}

TEST_F(HtmlWebViewTest, AServerItCannotVerifyFails) {
  // This client has default options and so doesn't know the test server's CA.
  net::HttpClient untrusting;
  auto view = std::make_shared<HtmlWebView>(untrusting);
  view->setContentSize({400, 300});
  Listened listened;
  listened.listen(*view);
  h_.scene()->addChild(view);
  view->loadURL(server_.url("/page.html"), true);
  // runUntil() polls the fixture's client, not this one, so the test needs its own loop.
  ASSERT_TRUE(testsupport::pollUntil([&] { untrusting.poll(); h_.frames(1); },
                                     [&] { return !listened.events.empty(); }));
  EXPECT_EQ(listened.events.front(), "fail " + server_.url("/page.html"));
  view->removeFromParent();  // before its client goes
}
