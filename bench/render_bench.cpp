// CPU cost of drawing a frame of 2,000 sprites of one sheet plus 50 labels,
// with the null backend and with the GL backend (needs a display: run under
// xvfb-run; without one the GL case is skipped). Counters: draw calls and
// quads per frame.
#include <benchmark/benchmark.h>

#include "engine/fs/SearchPaths.h"
#include "engine/platform/Window.h"
#include "engine/render/Label.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Director.h"
#include "tests/engine/render/fixtures/FixtureSheet.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kLabels = 50;

ScenePtr buildScene() {
  auto scene = make<Scene>();
  const char* frames[] = {"red.png", "green_trim.png", "rot.png"};
  for (int i = 0; i < kSprites; ++i) {
    auto s = Sprite::createWithSpriteFrameName(frames[i % 3]);
    s->setPosition(float((i * 37) % 1280), float((i * 91) % 800));
    s->setRotation(float(i % 360));
    s->setScale(1.f + float(i % 4) * 0.5f);
    scene->addChild(s);
  }
  for (int i = 0; i < kLabels; ++i) {
    auto l = Label::createWithSystemFont("得分 " + std::to_string(i * 10) + " pīnyīn", 24);
    l->setPosition(float(100 + (i % 5) * 240), float(40 + (i / 5) * 75));
    scene->addChild(l);
  }
  return scene;
}

void runFrames(benchmark::State& state, Renderer& renderer, const std::function<void()>& afterFrame) {
  fixtures::FixtureFolder files;
  fs::searchPaths().set({files.folder()});
  spriteFrameCache().addSpriteFramesWithFile("sheet");
  Director::instance().setRenderer(&renderer);
  Director::instance().runWithScene(buildScene());
  // Warm up: labels rasterise and textures upload once.
  for (int i = 0; i < 3; ++i) {
    renderer.beginFrame();
    Director::instance().mainLoop(1.f / 60.f);
    renderer.endFrame();
    afterFrame();
  }
  for (auto _ : state) {
    renderer.beginFrame();
    Director::instance().mainLoop(1.f / 60.f);
    renderer.endFrame();
    state.PauseTiming();
    afterFrame();
    state.ResumeTiming();
  }
  state.counters["draw_calls"] = double(renderer.lastFrameStats().drawCalls);
  state.counters["quads"] = double(renderer.lastFrameStats().quads);
  state.counters["labels"] = double(renderer.lastFrameStats().labels);
  Director::instance().setRenderer(nullptr);
  Director::reset();
  spriteFrameCache().removeAll();
  fs::searchPaths().set({});
}

void BM_FrameNullBackend(benchmark::State& state) {
  NullRenderer renderer;
  runFrames(state, renderer, [] {});
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMicrosecond);

void BM_FrameGlBackend(benchmark::State& state) {
  std::string error;
  auto window = Window::create(WindowConfig{"render bench", 1280, 800}, error);
  if (!window) {
    state.SkipWithError(("GL case skipped, no display: " + error).c_str());
    return;
  }
  auto renderer = GlRenderer::create(error);
  if (!renderer) {
    state.SkipWithError(("GL case skipped: " + error).c_str());
    return;
  }
  const Size px = window->pixelSize();
  renderer->setScreen(int(px.width), int(px.height), Size{1280, 800});
  runFrames(state, *renderer, [&] { window->swap(); });
  state.SetLabel(renderer->describe());
}
BENCHMARK(BM_FrameGlBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
