/*
 * Runs the frame loop, either in a window or headless with a fixed time step, and connects window,
 * renderer and input to the Director. run() creates the runtime and an optional script player,
 * enters one of the two loops and takes everything down again afterwards. In a frame the Director
 * goes first, then debug aids, frame end, polls and script. Each change of size passes through
 * applyFit(), which informs engine, input and listener.
 */
#include "engine/platform/Application.h"

#include <chrono>
#include <thread>

#include <SDL.h>


#include "engine/base/ErrorBoundary.h"
#include "engine/base/FirstFrame.h"
#include "engine/base/Log.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/FrameStatsOverlay.h"
#include "engine/platform/InputPump.h"
#include "engine/platform/MemoryLog.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/testing/ScriptPlayer.h"
#include "engine/ui/TextInput.h"

namespace engine {

// Members are destroyed in reverse order: the input pump, then the renderer, then the window it
// draws into. Keep the window first.
struct Application::Runtime {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<InputPump> pump;
};

Application::Application(AppOptions options) : options_(std::move(options)) {
  if (options_.window) setWindowSize(int(options_.window->width), int(options_.window->height));
}

Application::~Application() {
  // The Director holds a plain pointer, so it is cleared before the renderer dies, but only if it
  // still points to this application's renderer.
  if (Director* d = Director::current(); d && runtime_ && d->getRenderer() == runtime_->renderer.get())
    d->setRenderer(nullptr);
  runtime_.reset();
}

Renderer* Application::renderer() const { return runtime_ ? runtime_->renderer.get() : nullptr; }

std::optional<ScreenFit> Application::fitFor(Size framePixels) const {
  // An empty size gives no fit. Callers can then keep the present one, as the resize hook does, or
  // use another size.
  if (framePixels.empty()) return std::nullopt;
  FitPolicy policy = chooser_ ? chooser_(framePixels.width, framePixels.height) : FitPolicy::FixedWidth;
  return fitScreen(framePixels, design_, policy);
}

void Application::applyToEngine(const ScreenFit& fit, Renderer* renderer) {
  Director& director = Director::instance();
  director.setVisibleSize(fit.visibleSize);
  director.setVisibleOrigin(fit.visibleOrigin);
  if (const ScenePtr& scene = director.getRunningScene()) scene->setContentSize(fit.visibleSize);
  if (renderer) renderer->setScreen(int(fit.frameSize.width), int(fit.frameSize.height), fit.visibleSize);
}

void Application::applyFit(const ScreenFit& fit) {
  // Stored and applied to engine and input first, so the listener finds everything already at the
  // new size. The pump is missing in headless runs and the runtime outside run(), hence the tests.
  fit_ = fit;
  applyToEngine(fit, renderer());
  if (runtime_ && runtime_->pump && runtime_->window)
    runtime_->pump->setFit(fit, runtime_->window->pointSize());
  if (fitListener_) fitListener_(fit);
}

void Application::setShowFrameStats(bool show) {
  // Switching on twice keeps the present overlay and what it has gathered; only switching off
  // discards it.
  if (show && !frameStats_) frameStats_ = std::make_unique<FrameStatsOverlay>();
  if (!show) frameStats_.reset();
}

std::string Application::frameStatsText() const { return frameStats_ ? frameStats_->text() : std::string(); }

void Application::setLogMemory(bool on) {
  if (on && !memoryLog_) memoryLog_ = std::make_unique<MemoryLog>();
  if (!on) memoryLog_.reset();
}

// Both loops call this between mainLoop() and endFrame(), so the overlay still belongs to the
// frame and is drawn after the Director's work.
void Application::runDebugAids(Renderer& renderer, float dt) {
  if (frameStats_)
    guarded("frame statistics", [&] {
      frameStats_->update(dt, renderer.lastFrameStats());
      frameStats_->draw(renderer, Director::instance().getVisibleOrigin());
    });
  if (memoryLog_) guarded("memory log", [&] { memoryLog_->advance(dt); });
}

void Application::runPolls() {
  for (auto& poll : polls_) guarded("frame poll", poll);
}

void Application::setOpenScreens(std::shared_ptr<const testing::OpenScreens> screens) {
  openScreens_ = std::move(screens);
}

bool Application::playFrame(double dt) {
  if (!player_) return false;
  guarded("walk-through", [&] { player_->frame(dt); });
  return player_->ended();
}

void Application::stopPlay(const std::string& reason) {
  if (player_) player_->stop(reason);
}

// A failed run outweighs the script's result; the script decides only when the run itself gave 0.
int Application::exitCode(int runCode) const {
  if (runCode != 0 || !player_) return runCode;
  return player_->exitCode();
}

int Application::run(const std::function<void()>& start) {
  quit_ = false;
  runtime_ = std::make_unique<Runtime>();
  if (options_.playScript) {
    testing::ScriptPlayer::ShotHook shot;
    if (!options_.headless)
      shot = [this](const std::string& file, std::string& error) {
        return runtime_->renderer && saveScreenshot(*runtime_->renderer, file, error);
      };
    player_ = std::make_unique<testing::ScriptPlayer>(*options_.playScript, openScreens_, std::move(shot));
  }
  // The loop finishes before exitCode() asks the player for its result, so the player may be
  // released only after this line.
  int code = exitCode(options_.headless ? runHeadless(start) : runWindowed(start));
  first_frame::open();  // nothing waits for a frame that will not come
  player_.reset();
  if (Director* d = Director::current(); d && d->getRenderer() == renderer()) d->setRenderer(nullptr);
  runtime_.reset();
  return code;
}

int Application::runHeadless(const std::function<void()>& start) {
  runtime_->renderer = std::make_unique<NullRenderer>();
  // The lower bound of 1 keeps the size from being empty, so the optional can be read without a
  // test.
  applyFit(*fitFor(Size{float(std::max(1, windowWidth_)), float(std::max(1, windowHeight_))}));
  Director& director = Director::instance();
  director.setRenderer(runtime_->renderer.get());
  if (start) guarded("application start", start);
  double elapsed = 0.0;
  const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kHeadlessFrame));
  while (!quit_ && !Director::instance().isEnded()) {
    // Repeated adding leaves small rounding errors: ten times 0.1 gives 0.9999999999999999, which
    // without the tolerance would cost an extra frame at a limit of 1. The test precedes the
    // frame, so a limit of 0 runs none.
    if (options_.runForSeconds && elapsed >= *options_.runForSeconds - 1e-9) {
      stopPlay("--run-for ended before the script");
      break;
    }
    const auto frameEnd = std::chrono::steady_clock::now() + frameLength;
    runtime_->renderer->beginFrame();
    Director::instance().mainLoop(float(kHeadlessFrame));
    runDebugAids(*runtime_->renderer, float(kHeadlessFrame));
    runtime_->renderer->endFrame();
    first_frame::open();
    runPolls();
    elapsed += kHeadlessFrame;
    if (playFrame(kHeadlessFrame)) break;
    // Frames normally follow each other without waiting. While something outside game time is
    // pending, they are held to real time, so the simulated clock does not race ahead of it.
    if (isBusy()) std::this_thread::sleep_until(frameEnd);
  }
  stopPlay("the app ended before the script");
  return 0;
}

bool Application::isBusy() const {
  for (const auto& busy : busyChecks_) {
    // Starts as false, so a check that fails before it answers counts as not busy.
    bool answer = false;
    guarded("busy check", [&] { answer = busy(); });
    if (answer) return true;
  }
  return false;
}

int Application::runWindowed(const std::function<void()>& start) {
  std::string error;
  WindowConfig config;
  config.title = title_;
  config.width = windowWidth_;
  config.height = windowHeight_;
  runtime_->window = Window::create(config, error);
  if (!runtime_->window) {
    log::error(error);
    return 1;
  }
  auto gl = GlRenderer::create(error);
  if (!gl) {
    log::error("cannot draw: " + error);
    return 1;
  }
  log::info(gl->describe());
  runtime_->renderer = std::move(gl);
  Window& window = *runtime_->window;
  bool closed = false;
  // The first hook refers to the local `closed`, so the pump, which lives on until run() resets
  // the runtime, may be pumped only within this function.
  runtime_->pump = std::make_unique<InputPump>(InputPump::Hooks{
      [&closed] { closed = true; },
      [this, &window] {
        if (auto fit = fitFor(window.pixelSize())) applyFit(*fit);
      },
      nullptr});
  // Done once pump and renderer exist, because applyFit() passes the size to both. If the window
  // has no usable pixel size yet, the configured size stands in.
  auto first = fitFor(window.pixelSize());
  applyFit(first ? *first : *fitFor(Size{float(windowWidth_), float(windowHeight_)}));
  Director::instance().setRenderer(runtime_->renderer.get());
  ui::TextInput::instance().setHooks({[](const Rect&) { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); }});
  SDL_StopTextInput();  // on only while a text field has the input
  if (start) guarded("application start", start);

  Renderer& renderer = *runtime_->renderer;
  const double frequency = double(SDL_GetPerformanceFrequency());
  // Read after the start function, so its loading time does not enter the first frame's step.
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = 0.0;
  int code = 0;
  FramePacer pacer(displayRefreshRate(window.sdlWindow()));
  bool presented = false;
  while (!quit_ && !closed && !Director::instance().isEnded()) {
    runtime_->pump->pumpAll();
    if (closed) break;
    if (SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_MINIMIZED) {
      // Nothing is drawn and game time stands; services still answer.
      runPolls();
      // With a null event SDL waits but leaves what arrives in the queue for the next pumpAll().
      // At 60 frames a second the wait is at most 16 ms.
      SDL_WaitEventTimeout(nullptr, int(pacer.period() * 1000.0));
      // Without this the whole minimized time would show up in the next step.
      last = SDL_GetPerformanceCounter();
      pacer.restart();
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a long stall the game goes on by at most kMaxFrameDelta instead of jumping. `elapsed`
    // sums these limited steps, so the run limit is measured in game time.
    const float dt = std::min(kMaxFrameDelta, float(double(now - last) / frequency));
    last = now;
    renderer.beginFrame();
    Director::instance().mainLoop(dt);
    runDebugAids(renderer, dt);
    renderer.endFrame();
    runPolls();
    elapsed += dt;
    const bool played = playFrame(dt);
    const bool lastFrame = options_.runForSeconds && elapsed >= *options_.runForSeconds;
    // A script that ends in the very last frame has finished and is not stopped as cut short.
    if (lastFrame && !played) stopPlay("--run-for ended before the script");
    // Taken before the swap, after which the contents of a GL back buffer are undefined. Without a
    // run limit there is no last frame in this sense and no picture is written.
    if (lastFrame && options_.screenshotFile) {
      if (!saveScreenshot(renderer, *options_.screenshotFile, error)) {
        log::error("screenshot: " + error);
        code = 1;
      } else {
        log::info("screenshot written to " + *options_.screenshotFile);
      }
    }
    window.swap();
    if (!presented) {
      presented = true;
      log::info("first frame presented");
      // Opened after the swap, when a picture has really been shown, and once only.
      first_frame::open();
    }
    if (lastFrame || played) break;
    pacer.frameDone();
  }
  stopPlay(closed ? "the window was closed before the script ended" : "the app ended before the script");
  // The hooks call SDL's text input for this window, so they are removed before run() destroys it.
  ui::TextInput::instance().setHooks({});
  return code;
}

}  // namespace engine
