#pragma once
// Runs the engine: window (or headless), screen fitting, the frame loop.
//
//   engine::Application app(engine::Application::parseArgs(argc, argv).value());
//   app.setTitle("...");
//   app.setFitPolicyChooser([](float w, float h) { return ...; });
//   app.addPoll([&] { audio.poll(); });     // services polled every frame
//   return app.run([] { Director::instance().runWithScene(...); });
//
// Frame: SDL events -> input; Director::mainLoop(dt); the frame statistics
// and memory log when on; the polls; the walk-through; swap; then the pacer
// keeps frames to the display's refresh rate (FramePacer). A minimised window
// draws nothing and plays no game time (its services are still polled).
// dt is capped at 0.1 s. Headless: no window, the null renderer, and virtual
// time in steps of 1/60 s as fast as it runs, except while a busy check says
// that outside work is in flight (HTTP replies): then frames keep to real
// time, so replies come at the game time they would in a window.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/ScreenFit.h"

namespace engine {

class FrameStatsOverlay;
class MemoryLog;
class Renderer;
namespace testing {
class OpenScreens;
class ScriptPlayer;
struct PlayScript;
}  // namespace testing

struct AppOptions {
  bool help = false;                    // --help: the usage, then exit 0
  bool headless = false;
  std::optional<Size> window;           // --window WxH, in screen points
  std::optional<double> runForSeconds;  // game time, then exit 0
  std::optional<std::string> screenshotFile;  // PNG of the last frame (window only)
  std::optional<std::string> playFile;        // a walk-through script
  // The parsed script, played from the first frame (see ScriptPlayer).
  std::shared_ptr<const testing::PlayScript> playScript;
};

struct ParsedArgs {
  std::optional<AppOptions> options;  // none on a usage error
  std::string error;
};

class Application {
 public:
  static constexpr float kMaxFrameDelta = 0.1f;
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  // The command line (see usage()); anything else is an error that says
  // what was wrong. Values may follow the option or an '=' ("--run-for=2").
  static ParsedArgs parseArgs(int argc, const char* const* argv);
  // Every option, one line each, after a line naming the program.
  static std::string usage(std::string_view program);

  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const AppOptions& options() const { return options_; }
  bool isHeadless() const { return options_.headless; }

  void setTitle(std::string title) { title_ = std::move(title); }
  void setDesignSize(Size design) { design_ = design; }
  void setWindowSize(int width, int height) { windowWidth_ = width; windowHeight_ = height; }
  // Default: FixedWidth always.
  void setFitPolicyChooser(FitPolicyChooser chooser) { chooser_ = std::move(chooser); }
  // Called after every fitting (the first one included).
  void setFitListener(std::function<void(const ScreenFit&)> listener) { fitListener_ = std::move(listener); }
  // Called once per frame after the director's frame, in the order added.
  void addPoll(std::function<void()> poll) { polls_.push_back(std::move(poll)); }
  // Headless only: while any check answers true, a frame takes at least its
  // own length of real time.
  void addBusyCheck(std::function<bool()> busy) { busyChecks_.push_back(std::move(busy)); }

  // What a walk-through script sees of the app (its scene and popups).
  void setOpenScreens(std::shared_ptr<const testing::OpenScreens> screens);

  // Frame statistics drawn over everything in the bottom-left corner (see
  // FrameStatsOverlay). Off by default.
  void setShowFrameStats(bool show);
  // The statistics' current text; empty while they are off.
  std::string frameStatsText() const;
  // A memory line in the log every 10 s of game time (see MemoryLog). Off by
  // default.
  void setLogMemory(bool on);

  // Opens the window (or goes headless), fits the screen, calls `start`,
  // then loops until the director ends, the window closes or the run time is
  // over. Returns the process exit code (0 on a normal end; 1 when the
  // window, GL or the screenshot failed; the player's code with a script:
  // 0 after its last step, 3 when a step failed or the run ended first).
  int run(const std::function<void()>& start);

  // The current fitting (valid from run()).
  const ScreenFit& screenFit() const { return fit_; }
  Renderer* renderer() const;
  // Ends the loop after the current frame.
  void quit() { quit_ = true; }

  // The fitting for a frame, or none when the frame has a zero side (the
  // previous fitting then stays). Uses the chooser and the design size.
  std::optional<ScreenFit> fitFor(Size framePixels) const;
  // What a fitting changes in the engine, at start-up and after each resize:
  // the director's visible size and origin, the running scene's size and the
  // renderer's screen (when one is given). The fit listener comes after.
  static void applyToEngine(const ScreenFit& fit, Renderer* renderer);

 private:
  struct Runtime;
  int runWindowed(const std::function<void()>& start);
  int runHeadless(const std::function<void()>& start);
  void applyFit(const ScreenFit& fit);
  void runPolls();
  // After a frame: plays the script; true once it has ended.
  bool playFrame(double dt);
  // The run ends while the script still plays.
  void stopPlay(const std::string& reason);
  int exitCode(int runCode) const;
  bool isBusy() const;
  // After the scene's visit, before the frame ends.
  void runDebugAids(Renderer& renderer, float dt);

  AppOptions options_;
  std::string title_ = "engine";
  Size design_{1280.f, 800.f};
  int windowWidth_ = 1280, windowHeight_ = 800;
  FitPolicyChooser chooser_;
  std::function<void(const ScreenFit&)> fitListener_;
  std::vector<std::function<void()>> polls_;
  std::vector<std::function<bool()>> busyChecks_;
  ScreenFit fit_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<FrameStatsOverlay> frameStats_;
  std::unique_ptr<MemoryLog> memoryLog_;
  std::shared_ptr<const testing::OpenScreens> openScreens_;
  std::unique_ptr<testing::ScriptPlayer> player_;
  bool quit_ = false;
};

}  // namespace engine
