// The home screen (plain, seasonal, the card reward in flight), the parent
// centre's tabs, the card collection (earned, unearned, the new card), a
// video frame and an agreement page in real windows of 16:10, 16:9 and 4:3.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PopupWindow.h"
#include "app/app/SceneRegistry.h"
#include "app/app/Services.h"
#include "app/data/CourseData.h"
#include "app/data/LessonTables.h"
#include "app/mgr/NativeMgr.h"
#include "app/mgr/PlayerInfoMgr.h"
#include "app/mgr/UiMgr.h"
#include "app/scenes/IntroduceScene.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/Parent.h"
#include "app/scenes/PinyinCard.h"
#include "app/utils/PageWebView.h"
#include "app/utils/TableView.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/host/ScriptedHost.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/GstVideoPlayer.h"
#include "engine/ui/HtmlWebView.h"
#include "engine/ui/ListView.h"
#include "src/config.h"
#include "tests/engine/platform/window/PixelCheck.h"
#include "tests/support/FakeHttpsServer.h"
#include "tests/support/PollUntil.h"
#include "tests/support/TestClip.h"

using namespace engine;
using engine::codec::Json;

namespace {

class EntryScreensWindow : public FramedWindowTest {
 protected:
  void SetUp() override {
    FramedWindowTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // code below would run on with no working window.
    if (HasFatalFailure()) return;
    // The client's options are built from the settings two lines below, so the certificate file
    // must be in place before the client is made.
    settings.set(engine::settings::keys::caFile, server.caFile());
    settings.set(engine::settings::keys::pageHost, server.url(""));
    http = std::make_unique<net::HttpClient>(httpClientOptions(settings));
    services().host = &host;
    services().store = &store;
    services().http = http.get();
    // The managers and the course data are global and outlive a test. Starting from empty ones
    // keeps progress recorded by one test from changing what the next one shows.
    NativeMgr::reset();
    PlayerInfoMgr::reset();
    courseData() = CourseData{};
    ASSERT_TRUE(LessonTables::load());
  }
  void TearDown() override {
    PopupWindowTest::TearDown();
    PlayerInfoMgr::reset();
    // The page view factory is made with this fixture's HTTP client and must not stay installed
    // once the client is gone.
    ui::setVideoPlayerFactory({});
    ui::setWebViewFactory({});
    // The services hold plain pointers to members of this fixture, so they are cleared before
    // those members are destroyed.
    services().http = nullptr;
    services().store = nullptr;
    services().host = nullptr;
  }

  // Records the first `count` lessons as learned, with 1, 2, 3, 1, 2... stars, through the same
  // call that takes in a server reply. The lesson tables must be loaded, and `count` must not
  // exceed their length.
  void learn(int count) {
    Json game = Json::object();
    for (int i = 0; i < count; ++i) game[std::to_string(CourseConfig()[i].id)] = i % 3 + 1;
    ASSERT_TRUE(PlayerInfoMgr::syncServer({{"token", "t"}, {"user", {{"usid", "U1"}, {"mobile", "13800001234"}, {"game", game}}}}));
  }
  BaseScene* scene() const { return dynamic_cast<BaseScene*>(harness.scene()); }
  // Tests speak in design units while a shot is in window pixels, hence the scale.
  Color4B at(const Image& shot, Vec2 design) const { return pixels::at(shot, design.x * scale, design.y * scale); }
  Vec2 centreOf(const Node* node) const {
    const Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
  }
  // Pixels of the shot that differ from `c` by more than the tolerance, in a design box.
  int differing(const Image& shot, Rect box, Color4B c, int tolerance = 24) const {
    // Takes a box in design units and scales it here; a box already in pixels would be scaled
    // twice.
    const Rect px{box.origin.x * scale, box.origin.y * scale, box.size.width * scale, box.size.height * scale};
    const int area = int(px.size.width) * int(px.size.height);
    return area - pixels::count(shot, px, c, tolerance);
  }
  // The suffix differs for each window shape, so the three runs do not overwrite one another's
  // pictures.
  std::string name(const char* what) const { return std::string(what) + GetParam().suffix + ".png"; }
  // Frames drawn while real time passes (replies, video), until done or the limit.
  bool drawUntil(const std::function<bool()>& done, int seconds = 10) {
    // Replies and video arrive in real time, which advancing the harness clock alone would not
    // wait for. Each turn polls the client and draws one frame; the result is false if the limit
    // passes first.
    return testsupport::pollUntil([&] { http->poll(); shoot(harness.kFrame); }, done, std::chrono::seconds(seconds));
  }

  // Members are destroyed in reverse order, so the client goes before the server it talks to, and
  // the store before the folder that holds its file.
  testsupport::FakeHttpsServer server;
  std::unique_ptr<net::HttpClient> http;
  fs::TemporaryFolder folder{"popolo-window"};
  storage::KeyValueStore store{folder / "UserDefault.json"};
  host::ScriptedHost host;
};

}  // namespace

TEST_P(EntryScreensWindow, HomePlainSeasonalAndTheRewardInFlight) {
  UiMgr::showScene("MainScene");
  const Image plain = shoot(1.0);
  keep(plain, name("HomePlain"));
  auto* home = dynamic_cast<MainScene*>(scene());
  ASSERT_NE(home, nullptr);
  for (const char* button : {"Button_parent", "Button_pinYin", "Button_introduction"}) {
    // Compares a 40x40 box on the button's centre with the colour found 60 units left and below. A
    // button that was not drawn would leave both alike.
    const Vec2 c = centreOf(home->field(button));
    EXPECT_GT(differing(plain, {c.x - 20, c.y - 20, 40, 40}, at(plain, {c.x - 60, c.y - 60}), 30), 200) << button;
  }
  const Color4B plainSky = at(plain, {20, config::visibleSize().height - 200});

  // Set before the scene is shown, since the scene picks its look while it is being built.
  store.setString("ActivityName", "WuYi2022");
  UiMgr::showScene("MainScene");
  const Image seasonal = shoot(1.5);
  keep(seasonal, name("HomeSeasonal"));
  EXPECT_FALSE(pixels::near(at(seasonal, {20, config::visibleSize().height - 200}), plainSky, 20))
      << "the May-Day sky replaces the plain one";

  store.setString("ActivityName", "");
  learn(5);
  // Five lessons are learned but the index stands at 4, so the home screen finds one learned since
  // the last visit and brings up the card reward. With the index at 5 there would be none.
  courseData().learnIndex = 4;
  UiMgr::showScene("MainScene");
  const Image reward = shoot(1.2);
  keep(reward, name("HomeReward"));
  // Showing the scene again made a new MainScene, so the earlier pointer must not be used any
  // more.
  home = dynamic_cast<MainScene*>(scene());
  ASSERT_TRUE(home->field("Panel_kaBg")->isVisible());
  const Vec2 middle{config::visibleSize().width / 2, config::visibleSize().height / 2};
  // Sampled before the tap, as the reference for telling that the card has moved away.
  const Color4B card = at(reward, middle);
  harness.tap(middle);
  const Image flight = shoot(0.55);  // 0.3 s wait, then part of the flight
  keep(flight, name("HomeRewardFlight"));
  EXPECT_FALSE(pixels::near(at(flight, middle), card, 10)) << "the card has left the middle";
  // 1.15 s after the tap in all, by which time the flight is over and the panel hidden.
  shoot(0.6);
  EXPECT_FALSE(home->field("Panel_kaBg")->isVisible());
}

TEST_P(EntryScreensWindow, TheParentCentresTabs) {
  learn(9);
  UiMgr::showScene("Parent");
  Image shot = shoot(0.6);
  auto* parent = dynamic_cast<Parent*>(scene());
  ASSERT_NE(parent, nullptr);
  // The three arrays run in parallel: entry k names a tab, the picture kept of it and the panel it
  // opens.
  const char* tabs[] = {"Button_tab1", "Button_tab2", "Button_tab3", "Button_tab4"};
  const char* shots[] = {"ParentAccount", "ParentSettings", "ParentReport", "ParentAbout"};
  const char* panels[] = {"Panel_account", "Panel_set", "Panel_report", "Panel_aboutus"};
  for (int k = 0; k < 4; ++k) {
    Node* tab = parent->field(tabs[k]);
    harness.tap(centreOf(tab));
    shot = shoot(0.3);
    keep(shot, name(shots[k]));
    // The chosen panel is on screen, whole and drawn (not the backdrop's colour).
    Node* panel = parent->field(panels[k]);
    // Both corners are taken to world space so that scaling by the panel's ancestors counts. The
    // bounds below allow one unit for rounding.
    const Vec2 a = panel->convertToWorldSpace({0, 0});
    const Vec2 b = panel->convertToWorldSpace(Vec2{panel->getContentSize().width, panel->getContentSize().height});
    EXPECT_GE(a.x, -1);
    EXPECT_LE(b.x, config::visibleSize().width + 1);
    EXPECT_GE(a.y, -1);
    EXPECT_LE(b.y, config::visibleSize().height + 1);
    EXPECT_GT(differing(shot, {a.x, a.y, b.x - a.x, b.y - a.y}, {255, 226, 186, 255}, 20), 10000) << shots[k];
  }
}

TEST_P(EntryScreensWindow, TheCardsEarnedUnearnedAndTheNewCard) {
  learn(1);
  // One lesson is learned and no card has been shown yet, so card 1 is the new one and its
  // animation plays. The shots fall at 0.3, 1.1 and 4.1 s: before it, during it and after it has
  // settled.
  courseData().cardIndex = 0;
  UiMgr::showScene("PinyinCard");
  const Image rows = shoot(0.3);
  keep(rows, name("CardsRows"));
  auto* cards = dynamic_cast<PinyinCard*>(scene());
  ASSERT_NE(cards, nullptr);
  // The list item at index 1 is a wrapper; the cards ItemCell_1 and ItemCell_2 hang under its
  // first child.
  auto* row = TableView::getCellItemByIndex(cards->listView(), 1)->getChildren().at(0).get();
  // Returns window pixels, ready for pixels::count. Do not pass the result to differing(), which
  // scales its box itself.
  auto box = [&](const Node* cell) {
    const Vec2 a = cell->convertToWorldSpace({0, 0});
    const Vec2 b = cell->convertToWorldSpace(Vec2{cell->getContentSize().width, cell->getContentSize().height});
    return Rect{a.x * scale, a.y * scale, (b.x - a.x) * scale, (b.y - a.y) * scale};
  };
  const Rect second = box(row->getChildByName("ItemCell_2"));
  // An unearned card shows its blue back.
  EXPECT_GT(pixels::count(rows, second, {120, 190, 250, 255}, 30), int(second.size.width * second.size.height * 0.3f));
  const Image animation = shoot(0.8);
  keep(animation, name("CardsNewCard"));
  const Image settled = shoot(3.0);
  keep(settled, name("CardsEarned"));
  const Rect first = box(row->getChildByName("ItemCell_1"));
  // The earned card's cream front.
  EXPECT_GT(pixels::count(settled, first, {255, 248, 230, 255}, 20), int(first.size.width * first.size.height * 0.2f));
  // Cream alone could appear while the card is still turning; almost no blue left shows that the
  // back is gone.
  EXPECT_LT(pixels::count(settled, first, {120, 190, 250, 255}, 30), int(first.size.width * first.size.height * 0.05f));
}

TEST_P(EntryScreensWindow, AVideoFrame) {
  const std::string clip = folder / "intro.ogg";
  ASSERT_TRUE(testsupport::makeTestClip(clip, 2));
  const std::string bytes = testsupport::readFileBytes(clip);
  // The handler keeps its own copy of the bytes, since it stays with the server and may be called
  // for several ranges of the clip.
  server.handle("/intro.ogg", [bytes](const testsupport::FakeRequest& r) { return testsupport::rangeReply(bytes, r, "video/ogg"); });
  settings.set(engine::settings::keys::videoUrl, server.url("/intro.ogg"));
  ui::GstVideoOptions options;
  options.caFile = server.caFile();
  // Lets the clip play on a machine without a sound device.
  options.fakeAudioSink = true;
  // Installed before the scene is shown, because the scene creates its player through the factory
  // and the cast below needs this kind.
  ui::setVideoPlayerFactory(ui::GstVideoPlayer::factory(options));
  UiMgr::showScene("IntroduceScene");
  shoot(0.1);
  auto* intro = dynamic_cast<IntroduceScene*>(scene());
  ASSERT_NE(intro, nullptr);
  auto* player = dynamic_cast<ui::GstVideoPlayer*>(intro->player());
  ASSERT_NE(player, nullptr);
  // Decoding takes real time, so the wait is for a frame that was really shown and not for a fixed
  // number of steps.
  ASSERT_TRUE(drawUntil([&] { return player->framesShown() > 0; }, 30));
  shoot(0.2);
  const Image frame = shoot(harness.kFrame);
  keep(frame, name("IntroVideo"));
  const Vec2 centre{config::visibleSize().width / 2, config::visibleSize().height / 2};
  // The strip checked below is 20 high and stops 4 short of each side. At scale 1 a player 640
  // wide gives 632 * 20 = 12640 pixels, of which more than 640 * 15 = 9600 must differ from the
  // backdrop.
  const Size size = player->getContentSize();
  // The test picture's colour bars fill the player's box, not the dark backdrop.
  EXPECT_GT(differing(frame, {centre.x - size.width / 2 + 4, centre.y - 10, size.width - 8, 20}, {28, 30, 48, 255}, 20),
            int(size.width * 15));
  // Ends playback while the server that feeds it is still there.
  player->stop();
}

TEST_P(EntryScreensWindow, APageInTheView) {
  server.handle("/agreement.html", [](const testsupport::FakeRequest&) {
    return testsupport::FakeReply::text(200,
        "<html><body style='background:#FFFFFF'><h1 style='color:#D03020'>用户协议</h1>"
        "<p>欢迎使用珀珀拼音。本协议说明我们如何提供服务。</p><p><a href='popolo:close'>我知道了</a></p></body></html>");
  });
  settings.set(engine::settings::keys::platform, "mac");
  // The page is fetched through this fixture's client, so it loads only while drawUntil polls that
  // client.
  ui::setWebViewFactory(ui::HtmlWebView::factory(*http));
  learn(1);
  UiMgr::showScene("Parent");
  shoot(0.5);
  auto* parent = dynamic_cast<Parent*>(scene());
  ASSERT_NE(parent, nullptr);
  harness.tap(centreOf(parent->field("xieyiBtn")));
  ASSERT_NE(parent->webView(), nullptr);
  // No pending request means the page has arrived, not that it is drawn; the 0.2 s shot that
  // follows gives it frames to appear.
  ASSERT_TRUE(drawUntil([&] { return http->pending() == 0; }));
  const Image page = shoot(0.2);
  keep(page, name("AgreementPage"));
  // Counts over the whole shot, as the heading's place depends on the window's shape. The colour
  // sought is the page's #D03020, that is 208, 48, 32, with a tolerance that takes in part of the
  // smoothed letter edges.
  int red = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) red += pixels::near(page.pixel(x, y), {208, 48, 32, 255}, 40) ? 1 : 0;
  EXPECT_GT(red, 200) << "the heading in its page colour";
  EXPECT_NE(engine::testing::findByName(parent->webView(), PageWebView::kCloseButtonName), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EntryScreensWindow,
                         ::testing::Values(WindowFrame{1280, 800, ""}, WindowFrame{1280, 720, "_16x9"}, WindowFrame{1024, 768, "_4x3"}),
                         [](const ::testing::TestParamInfo<WindowFrame>& info) {
                           // Gives names such as 1024x768. They must be unique and hold only
                           // letters, digits and underscores, so a second frame of the same size
                           // would need another scheme.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
