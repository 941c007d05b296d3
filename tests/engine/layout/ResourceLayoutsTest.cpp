// The layout check: every layout file under res/ loads without an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "LayoutFixture.h"
#include "engine/layout/LayoutReader.h"
#include "engine/testing/Capture.h"

namespace engine::layout {
namespace {

// A res/ folder that isn't there gives a count of 0 and a pass, because walking a missing path
// would throw.
TEST(ResourceLayouts, EveryLayoutUnderResLoads) {
  const std::filesystem::path res = std::filesystem::path(POPOLO_SOURCE_DIR) / "res";
  test::FixturePaths paths({res.string() + "/"});
  testing::Capture capture;
  std::vector<std::string> errors;
  int checked = 0;
  if (std::filesystem::exists(res)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(res)) {
      std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !name.ends_with(kLayoutExtension)) continue;
      ++checked;
      // The loader gets the path below res/ with forward slashes, so res/a/b is asked for as a/b
      // and found through the search path set above.
      LoadResult result = loadLayout(std::filesystem::relative(entry.path(), res).generic_string());
      // Errors are kept until the walk ends, so one run names each layout that fails.
      if (!result) errors.push_back(result.error().describe());
    }
  }
  for (const auto& e : errors) ADD_FAILURE() << e;
  std::cout << "checked " << checked << " layout files under res/\n";
}

}  // namespace
}  // namespace engine::layout
