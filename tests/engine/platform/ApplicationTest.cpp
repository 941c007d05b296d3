#include <chrono>
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

ParsedArgs parse(std::vector<const char*> args) {
  args.insert(args.begin(), "app");
  return Application::parseArgs(int(args.size()), args.data());
}

TEST(ApplicationArgs, ParsesTheRunOptions) {
  auto a = parse({"--headless", "--run-for", "2.5"});
  ASSERT_TRUE(a.options);
  EXPECT_TRUE(a.options->headless);
  EXPECT_DOUBLE_EQ(*a.options->runForSeconds, 2.5);
  EXPECT_FALSE(a.options->screenshotFile);

  auto b = parse({"--run-for=1", "--screenshot", "/tmp/shot.png", "--window", "1680x720"});
  ASSERT_TRUE(b.options);
  EXPECT_FALSE(b.options->headless);
  EXPECT_EQ(*b.options->screenshotFile, "/tmp/shot.png");
  EXPECT_EQ(b.options->window, (Size{1680.f, 720.f}));
  EXPECT_FALSE(b.options->help);
  EXPECT_TRUE(parse({"--help"}).options->help);

  auto none = parse({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->runForSeconds);
}

TEST(ApplicationArgs, RefusesBadValuesWithAMessage) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--run-for"}, "--run-for needs"},
      {{"--run-for", "soon"}, "--run-for needs"},
      {{"--run-for", "-1"}, "--run-for needs"},
      {{"--run-for", "1x"}, "--run-for needs"},
      {{"--screenshot"}, "--screenshot needs FILE"},
      {{"--headless", "--run-for", "1", "--screenshot", "a.png"}, "--headless"},
      {{"--screenshot", "a.png"}, "needs --run-for"},
      {{"--other"}, "unknown option --other"},
      {{"--window", "1024x"}, "--window needs WxH"},
      {{"--window=x768"}, "--window needs WxH"},
      {{"--window", "1024*768"}, "--window needs WxH"},
  };
  for (const Case& c : cases) {
    auto r = parse(c.args);
    EXPECT_FALSE(r.options) << c.message;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
  }
}

TEST(ApplicationHeadless, RunsVirtualFramesPollsAndFitsTheScreen) {
  engine::testing::Harness harness;
  AppOptions options;
  options.headless = true;
  options.runForSeconds = 1.0;
  Application app(options);
  app.setWindowSize(1024, 768);
  app.setFitPolicyChooser([](float w, float h) { return w / h <= 1.5f ? FitPolicy::FixedHeight : FitPolicy::FixedWidth; });
  int polls = 0;
  app.addPoll([&] { ++polls; });
  app.addPoll([] { throw std::runtime_error("a failing service"); });  // reported, the loop goes on
  std::size_t drawn = 0;
  app.addPoll([&] { drawn += app.renderer()->lastFrameStats().quads; });
  int code = app.run([&] {
    auto scene = make<Scene>();
    scene->addChild(Sprite::createWithTexture(Texture::white()));
    Director::instance().runWithScene(scene);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(polls, 60);
  EXPECT_EQ(drawn, 60u);
  EXPECT_EQ(Director::instance().getFrameCount(), 60u);
  EXPECT_NEAR(Director::instance().getVisibleSize().width, 1066.67f, 0.01f);
  EXPECT_EQ(Director::instance().getRenderer(), nullptr);  // not left dangling
}

// A reply that takes real time (as an HTTP answer does) must still arrive
// within the run: while busy, headless frames keep to real time.
TEST(ApplicationHeadless, KeepsToRealTimeWhileBusySoSlowRepliesArrive) {
  engine::testing::Harness harness;
  AppOptions options;
  options.headless = true;
  options.runForSeconds = 1.0;
  Application app(options);
  const auto start = std::chrono::steady_clock::now();
  const auto replyAt = start + std::chrono::milliseconds(200);
  bool pending = true;
  std::uint64_t seenAtFrame = 0;
  double realSecondsAtReply = 0;
  app.addPoll([&] {
    const auto now = std::chrono::steady_clock::now();
    if (pending && now >= replyAt) {
      pending = false;
      seenAtFrame = Director::instance().getFrameCount();
      realSecondsAtReply = std::chrono::duration<double>(now - start).count();
    }
  });
  app.addBusyCheck([&] { return pending; });
  EXPECT_EQ(app.run([] { Director::instance().runWithScene(make<Scene>()); }), 0);
  EXPECT_FALSE(pending) << "the run ended before the reply came";
  // While busy, game time never runs ahead of real time (a loaded machine
  // only makes it fall behind).
  EXPECT_LE(static_cast<double>(seenAtFrame) / 60.0, realSecondsAtReply + 2.0 / 60.0);
  EXPECT_EQ(Director::instance().getFrameCount(), 60u);
}

TEST(ApplicationHeadless, EndsWhenTheDirectorEnds) {
  engine::testing::Harness harness;
  AppOptions options;
  options.headless = true;
  Application app(options);
  int polls = 0;
  app.addPoll([&] {
    if (++polls == 5) Director::instance().end();
  });
  EXPECT_EQ(app.run([] { Director::instance().runWithScene(make<Scene>()); }), 0);
  EXPECT_LE(polls, 6);
}

// --window sets the frame a headless run fits to, as a window of that size would.
TEST(ApplicationHeadless, FitsToTheWindowOption) {
  engine::testing::Harness harness;
  AppOptions options;
  options.headless = true;
  options.runForSeconds = 0.1;
  options.window = Size{1024.f, 768.f};
  Application app(options);
  app.setFitPolicyChooser([](float w, float h) { return w / h <= 1.5f ? FitPolicy::FixedHeight : FitPolicy::FixedWidth; });
  EXPECT_EQ(app.run([] { Director::instance().runWithScene(make<Scene>()); }), 0);
  EXPECT_EQ(app.screenFit().policy, FitPolicy::FixedHeight);
  EXPECT_EQ(app.screenFit().frameSize, (Size{1024.f, 768.f}));
}

}  // namespace
