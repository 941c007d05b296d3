/*
 * Tests the folders in order and returns the first that holds the manifest, or else an error
 * listing the places tried. Empty entries are skipped, and with nothing left to try the error says
 * "any folder".
 */
#include "app/app/ResourceRoot.h"

#include <filesystem>

#include "app/utils/UpdateManifest.h"
#include "engine/fs/Files.h"
#include "engine/fs/SearchPaths.h"

ResourceRoot findPackagedRoot(const std::vector<std::string>& folders) {
  ResourceRoot found;
  std::string searched;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    const std::string root = engine::fs::normaliseRoot(folder);
    if (engine::fs::exists(root + std::string(Updater::kManifestName))) {
      found.root = root;
      return found;
    }
    std::error_code ec;
    // Absolute paths show which working folder a relative root was resolved against. If that
    // fails, ec is set and the root is listed as it stands; no exception is thrown.
    const auto absolute = std::filesystem::absolute(root, ec).lexically_normal();
    searched += (searched.empty() ? "" : ", ") + (ec ? root : absolute.string());
  }
  found.error = "resources not found: no " + std::string(Updater::kManifestName) + " in " +
                (searched.empty() ? std::string("any folder") : searched);
  return found;
}
