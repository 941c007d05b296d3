// The entry: the error handler, then the application object.
#include <filesystem>
#include <iostream>

#include "app/app/ErrorHandler.h"
#include "app/app/MyApp.h"
#include "engine/platform/Application.h"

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
  MyApp app;
  return app.run(*parsed.options, sourceResRoot());
}
