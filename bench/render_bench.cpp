// CPU cost of drawing a frame of 2,000 sprites of one sheet plus 50 labels:
// with the null backend, with the GL backend, and the bare-GL floor drawing
// the same scene (GlFloor). The GL case and its floor need a display (run
// under xvfb-run); they run in alternating rounds, and the last line gives
// the engine's CPU frame time as a ratio of the floor's (median of the
// rounds' ratios). Counters: draw calls and quads per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "bench/GlFloor.h"
#include "bench/RenderScene.h"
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

// With an odd count the sorted ratios have a single middle one, which printRatio reports as the
// median.
constexpr int kRounds = 5;

// Looks the sprites up by frame name, so the sheet must already be in the sprite frame cache;
// runFrames creates its SheetFiles first for that reason. The spec lists are the ones floorScene
// copies, which keeps both cases drawing the same scene.
ScenePtr buildScene() {
  auto scene = make<Scene>();
  for (const bench::SpriteSpec& spec : bench::sceneSprites()) {
    auto s = Sprite::createWithSpriteFrameName(spec.frame);
    s->setPosition(spec.x, spec.y);
    s->setRotation(spec.rotation);
    s->setScale(spec.scale);
    scene->addChild(s);
  }
  for (const bench::LabelSpec& spec : bench::sceneLabels()) {
    auto l = Label::createWithSystemFont(spec.text, spec.fontSize);
    l->setPosition(spec.x, spec.y);
    scene->addChild(l);
  }
  return scene;
}

// The sheet and fixture files for the length of one benchmark.
class SheetFiles {
 public:
  SheetFiles() {
    // The search path is set first because the sheet is named without a folder and is found
    // through it.
    fs::searchPaths().set({files_.folder()});
    spriteFrameCache().addSpriteFramesWithFile("sheet");
  }
  ~SheetFiles() {
    // This body runs before files_ is destroyed, so the cache and the search paths are emptied
    // while the fixture folder still exists.
    spriteFrameCache().removeAll();
    fs::searchPaths().set({});
  }

 private:
  fixtures::FixtureFolder files_;
};

// The one window the GL cases share.
Window* sharedWindow(std::string& error) {
  // A function-local static: the window is created on the first call and kept until the program
  // exits, so later rounds reuse it instead of opening another.
  static std::unique_ptr<Window> window =
      Window::create(WindowConfig{"render bench", bench::kScreenWidth, bench::kScreenHeight, false}, error);
  return window.get();
}

// The benchmark library may call a case several times while it settles on an iteration count, so
// each call builds the scene anew and leaves the director reset. afterFrame takes the per-frame
// work that must not be measured.
void runFrames(benchmark::State& state, Renderer& renderer, const std::function<void()>& afterFrame) {
  SheetFiles files;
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
    // A swap may wait for the display, so it stays out of the measured time. BM_FloorGl pauses at
    // the same point, so the ratio compares only the making of a frame.
    state.PauseTiming();
    afterFrame();
    state.ResumeTiming();
  }
  state.counters["draw_calls"] = double(renderer.lastFrameStats().drawCalls);
  state.counters["quads"] = double(renderer.lastFrameStats().quads);
  state.counters["labels"] = double(renderer.lastFrameStats().labels);
  // The renderer belongs to the caller and is destroyed soon after this returns, so the director
  // has to let go of the pointer here. The reset happens while the sheet is still loaded, because
  // files is destroyed only on return.
  Director::instance().setRenderer(nullptr);
  Director::reset();
}

void BM_FrameNullBackend(benchmark::State& state) {
  NullRenderer renderer;
  runFrames(state, renderer, [] {});
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMicrosecond);

void BM_FrameGlBackend(benchmark::State& state) {
  std::string error;
  Window* window = sharedWindow(error);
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
  renderer->setScreen(int(px.width), int(px.height), Size{float(bench::kScreenWidth), float(bench::kScreenHeight)});
  runFrames(state, *renderer, [&] { window->swap(); });
  state.SetLabel(renderer->describe());
}

// Needs a live SheetFiles, like buildScene. The result holds its own sheet pixels, frame geometry
// and label bitmaps, so drawing the floor involves no engine nodes.
bench::FloorScene floorScene() {
  bench::FloorScene scene;
  scene.sprites = bench::sceneSprites();
  scene.labels = bench::sceneLabels();
  SpriteFramePtr first = spriteFrameCache().getSpriteFrameByName("red.png");
  std::string error;
  loadImage(first->getTexture()->getPath(), scene.sheet, error);
  premultiplyAlpha(scene.sheet);
  for (const char* name : {"red.png", "green_trim.png", "rot.png"}) {
    SpriteFramePtr f = spriteFrameCache().getSpriteFrameByName(name);
    const Rect kept = f->trimmedRectInPicture();
    bench::FloorFrame fr;
    fr.originalWidth = f->getOriginalSize().width;
    fr.originalHeight = f->getOriginalSize().height;
    fr.keptX = kept.origin.x;
    fr.keptY = kept.origin.y;
    fr.keptWidth = kept.size.width;
    fr.keptHeight = kept.size.height;
    const float w = f->getRect().size.width, h = f->getRect().size.height;
    // The order must match FloorFrame: bottom-left, bottom-right, top-left, top-right. Here y runs
    // down from the top of the frame, so the bottom corners use h: a 40 by 30 frame asks for (0,
    // 30), (40, 30), (0, 0) and (40, 0).
    const Vec2 corners[4] = {f->texCoord(0, h), f->texCoord(w, h), f->texCoord(0, 0), f->texCoord(w, 0)};
    for (int k = 0; k < 4; ++k) {
      fr.u[k] = corners[k].x;
      fr.v[k] = corners[k].y;
    }
    scene.frameNames.push_back(name);
    scene.frames.push_back(fr);
  }
  // The engine's own Label draws each text once at scale 1, so the floor starts from finished
  // bitmaps and its measured frames contain no text rasterising.
  for (const bench::LabelSpec& spec : scene.labels) {
    auto label = Label::createWithSystemFont(spec.text, spec.fontSize);
    TexturePtr bitmap = label->renderTexture(1.f);
    Image image;
    image.width = bitmap->getPixelsWide();
    image.height = bitmap->getPixelsHigh();
    image.rgba = bitmap->pixels();
    scene.labelBitmaps.push_back(std::move(image));
  }
  return scene;
}

void BM_FloorGl(benchmark::State& state) {
  std::string error;
  Window* window = sharedWindow(error);
  if (!window) {
    state.SkipWithError(("floor skipped, no display: " + error).c_str());
    return;
  }
  // Declared before floor, so the sheet is loaded when floorScene reads the frames and is unloaded
  // only after the floor is gone.
  SheetFiles files;
  auto floor = bench::GlFloor::create(floorScene(), error);
  if (!floor) {
    state.SkipWithError(("floor skipped: " + error).c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) {
    floor->drawFrame();
    window->swap();
  }
  for (auto _ : state) {
    floor->drawFrame();
    state.PauseTiming();
    window->swap();
    state.ResumeTiming();
  }
  state.counters["draw_calls"] = floor->drawCallsPerFrame();
  state.counters["quads"] = double(floor->quadsPerFrame());
}

// Keeps the CPU times of the GL rounds for the closing ratio.
class PairReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      // Names carry a suffix such as "/round:1", so only the prefix is compared. The null backend
      // case matches neither prefix and stays out of the ratio.
      const bool engine = name.rfind("BM_FrameGlBackend", 0) == 0, floor = name.rfind("BM_FloorGl", 0) == 0;
      if (!engine && !floor) continue;
      auto& side = engine ? engine_ : floor_;
      side.push_back(run.GetAdjustedCPUTime());
      auto calls = run.counters.find("draw_calls");
      if (calls != run.counters.end()) (engine ? engineCalls_ : floorCalls_) = calls->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Divides round by round before taking the median, so a slow spell that hits both halves of a
  // round largely cancels out. Ratios of 1.2, 1.0, 1.4, 1.1 and 1.3 sort to a middle value,
  // ratios[2], of 1.2. Prints nothing when either side has no times, as when the GL cases were
  // skipped.
  void printRatio() const {
    const std::size_t n = std::min(engine_.size(), floor_.size());
    if (n == 0) return;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < n; ++i) ratios.push_back(engine_[i] / floor_[i]);
    std::sort(ratios.begin(), ratios.end());
    std::printf("GL frame, CPU time engine / floor: %.3f (median of %zu rounds; %.3f .. %.3f); "
                "draw calls engine %.0f, floor %.0f\n",
                ratios[n / 2], n, ratios.front(), ratios.back(), engineCalls_, floorCalls_);
  }

 private:
  std::vector<double> engine_, floor_;
  double engineCalls_ = 0, floorCalls_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // Registering the two cases in turn gives the order engine, floor, engine, floor, which the
  // index pairing in printRatio relies on.
  for (int round = 1; round <= kRounds; ++round) {
    const std::string suffix = "/round:" + std::to_string(round);
    benchmark::RegisterBenchmark(("BM_FrameGlBackend" + suffix).c_str(), BM_FrameGlBackend)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_FloorGl" + suffix).c_str(), BM_FloorGl)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PairReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio();
  benchmark::Shutdown();
  return 0;
}
