// The screens with the desktop player and web view against the fake HTTPS
// server: a page that closes itself through its page-call link, and the
// introduction clip played to its end and back home.
#include "ScreensFixture.h"

#include "app/scenes/IntroduceScene.h"
#include "app/utils/PageWebView.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/render/Label.h"
#include "engine/ui/GstVideoPlayer.h"
#include "engine/ui/HtmlWebView.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/WebView.h"
#include "tests/support/PollUntil.h"
#include "tests/support/TestClip.h"

namespace {

// Searches depth first, the root itself before its children, for a label whose text is exactly the
// given one. A null root gives null, so the result of find() can be passed straight in, even while
// the view is missing.
engine::Label* labelWith(engine::Node* root, const std::string& text) {
  if (!root) return nullptr;
  if (auto* label = dynamic_cast<engine::Label*>(root); label && label->getString() == text) return label;
  for (const auto& child : root->getChildren()) {
    if (auto* found = labelWith(child.get(), text)) return found;
  }
  return nullptr;
}

using RealMediaTest = ScreensTest;

}  // namespace

TEST_F(RealMediaTest, TheAgreementPageLoadsInTheViewAndClosesOnItsPageCallLink) {
  // Must come before the tap that opens the page. The views are built on the fixture's own client,
  // which pumpUntil() polls, so pumping is what brings the page in.
  engine::ui::setWebViewFactory(engine::ui::HtmlWebView::factory(*http));
  server.handle("/agreement.html", [](const testsupport::FakeRequest& r) {
    EXPECT_EQ(r.query, "app=tilo");
    return testsupport::FakeReply::text(200, "<h1>用户协议</h1><p>第一条</p><p><a href='popolo:close'>好</a></p>");
  });
  host.setAnswer("getChannel", engine::host::Reply{true, 7LL});
  logIn(engine::codec::Json{{"usid", "U9"}});
  show("Parent");
  tapNode(find("xieyiBtn"));
  ASSERT_NE(find(PageWebView::kViewName), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return labelWith(find(PageWebView::kViewName), "好") != nullptr; }));
  // The match is exact, so this expects the paragraph's first character to be a label of its own.
  EXPECT_NE(labelWith(find(PageWebView::kViewName), "第"), nullptr);
  auto* link = labelWith(find(PageWebView::kViewName), "好");
  harness.tap(link->convertToWorldSpace({link->getContentSize().width / 2, link->getContentSize().height / 2}));
  harness.frames(1);
  EXPECT_EQ(find(PageWebView::kViewName), nullptr);
}

TEST_F(RealMediaTest, TheIntroductionClipPlaysToItsEndAndTheHomeScreenFollows) {
  engine::fs::TemporaryFolder clipFolder("popolo-clip");
  const std::string clip = clipFolder / "intro.ogg";
  ASSERT_TRUE(testsupport::makeTestClip(clip, 2));
  const std::string bytes = testsupport::readFileBytes(clip);
  // The path has to match the video URL that the fixture's constructor put in the settings. The
  // handler keeps its own copy of the clip's bytes.
  server.handle("/intro.ogg", [bytes](const testsupport::FakeRequest& r) {
    return testsupport::rangeReply(bytes, r, "video/ogg");
  });
  engine::ui::GstVideoOptions options;
  // The player needs the fake server's certificate to accept its HTTPS address, and the fake sinks
  // let it run without a screen or a sound device.
  options.caFile = server.caFile();
  options.fakeVideoSink = options.fakeAudioSink = true;
  engine::ui::setVideoPlayerFactory(engine::ui::GstVideoPlayer::factory(options));
  show("IntroduceScene");
  auto* intro = currentAs<IntroduceScene>();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return find("loadingMask") == nullptr; }));  // the first event came
  EXPECT_TRUE(intro->player()->isPlaying());
  // Playback takes real time, so this wait gets 20 s instead of the roughly 5 s after which
  // pumpUntil() gives up.
  ASSERT_TRUE(testsupport::pollUntil([&] { pumpOnce(); }, [&] { return currentName() == "MainScene"; },
                                     std::chrono::seconds(20)));
  EXPECT_EQ(engine::ui::activeVideoCount(), 0);
}
