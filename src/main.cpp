// The entry: the error handler, then the application object.
#include <filesystem>
#include <iostream>

#include "app/app/ErrorHandler.h"
#include "app/app/MyApp.h"
#include "engine/platform/Application.h"
#include "engine/testing/PlayScript.h"
#include "engine/testing/ScriptPlayer.h"

namespace {

// The source tree's resource folder, searched after "res/" so that a build
// runs from any working folder.
std::string sourceResRoot() {
  const std::filesystem::path source(__FILE__);
  if (!source.is_absolute()) return {};
  return (source.parent_path().parent_path() / "res").string();
}

}  // namespace

int main(int argc, char** argv) {
  installErrorHandler();
  const auto parsed = engine::Application::parseArgs(argc, argv);
  if (!parsed.options) {
    std::cerr << parsed.error << "\n";
    return 2;
  }
  engine::AppOptions options = *parsed.options;
  if (options.playFile) {
    // A script that does not parse stops the run before anything starts.
    auto play = engine::testing::loadPlayScript(*options.playFile);
    if (!play.script) {
      std::cerr << engine::testing::playFailureLine(play.line, play.reason) << "\n";
      return engine::testing::ScriptPlayer::kExitFailed;
    }
    options.playScript = std::make_shared<const engine::testing::PlayScript>(std::move(*play.script));
  }
  MyApp app;
  return app.run(std::move(options), sourceResRoot());
}
