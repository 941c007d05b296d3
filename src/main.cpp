// The entry: the error handler, the command line, then the application object.
#include <filesystem>
#include <iostream>

#include "app/app/ErrorHandler.h"
#include "app/app/MyApp.h"
#include "app/app/ResourceRoot.h"
#include "engine/fs/UserFolders.h"
#include "engine/platform/Application.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/settings/Settings.h"
#include "engine/testing/PlayScript.h"
#include "engine/testing/ScriptPlayer.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kCannotStart = 1;

// The source tree's resource folder, searched after "res/" so that a build
// runs from any working folder.
std::string sourceResRoot() {
  const std::string folder = engine::fs::executableFolder();
  return folder.empty() ? std::string() : folder + POPOLO_RES_FROM_BINARY;
}

std::string usage(const char* argv0) {
  const std::string program = argv0 ? std::filesystem::path(argv0).filename().string() : "popolo";
  return engine::Application::usage(program) + "settings file: $POPOLO_SETTINGS if set, else " +
         engine::fs::userConfigFolder() + "settings.json\n";
}

}  // namespace

int main(int argc, char** argv) {
  installErrorHandler();
  const auto parsed = engine::Application::parseArgs(argc, argv);
  if (!parsed.options) {
    std::cerr << parsed.error << "\n\n" << usage(argv[0]);
    return kUsageError;
  }
  engine::AppOptions options = *parsed.options;
  if (options.help) {
    std::cout << usage(argv[0]);
    return 0;
  }
  if (!options.headless) {
    if (auto problem = engine::windowUnavailable()) {
      std::cerr << *problem << "\n";
      return kCannotStart;
    }
  }
  if (options.playFile) {
    // A script that does not parse stops the run before anything starts.
    auto play = engine::testing::loadPlayScript(*options.playFile);
    if (!play.script) {
      std::cerr << engine::testing::playFailureLine(play.line, play.reason) << "\n";
      return engine::testing::ScriptPlayer::kExitFailed;
    }
    options.playScript = std::make_shared<const engine::testing::PlayScript>(std::move(*play.script));
  }
  const std::string fallback = sourceResRoot();
  if (auto resources = findPackagedRoot({"res/", fallback}); !resources.root) {
    std::cerr << resources.error << "\n";
    return kCannotStart;
  }
  MyApp app;
  return app.run(std::move(options), fallback);
}
