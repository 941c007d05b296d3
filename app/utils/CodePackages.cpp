/*
 * Keeps one process-wide list of open archives, which load replaces as a whole and readModule
 * searches from the front. A new set is built in a local list first, so readers never meet a
 * half-loaded one.
 */
#include "app/utils/CodePackages.h"

#include <utility>

#include "app/utils/UpdateManifest.h"
#include "engine/fs/Zip.h"

namespace CodePackages {
namespace {

std::vector<engine::fs::ZipArchive>& loaded() {
  static std::vector<engine::fs::ZipArchive> archives;
  return archives;
}

}  // namespace

engine::fs::Status load(const std::vector<std::string>& baseNames, engine::fs::SearchPaths& paths) {
  // An early return below destroys this list and closes over nothing shared, leaving loaded() as
  // it was.
  std::vector<engine::fs::ZipArchive> opened;
  for (const std::string& name : baseNames) {
    const std::string file = Updater::packageFileName(name);
    const std::string full = paths.fullPathFor(file);
    if (full.empty()) return engine::fs::Error{"code package " + file + " is not in any resource folder"};
    auto archive = engine::fs::ZipArchive::open(full);
    if (!archive) return engine::fs::Error{"code package " + file + ": " + archive.error()};
    opened.push_back(std::move(archive).value());
  }
  // Assignment drops the earlier archives rather than adding to them.
  loaded() = std::move(opened);
  return {};
}

engine::fs::Result<std::string> readModule(std::string_view entryName) {
  for (const engine::fs::ZipArchive& archive : loaded()) {
    // The first archive holding the entry decides: if its read fails, that error is returned and
    // later archives are not tried.
    if (archive.contains(entryName)) return archive.read(entryName);
  }
  return engine::fs::Error{"no loaded code package holds " + std::string(entryName)};
}

std::vector<std::string> loadedArchives() {
  std::vector<std::string> paths;
  for (const engine::fs::ZipArchive& archive : loaded()) paths.push_back(archive.path());
  return paths;
}

void clear() { loaded().clear(); }

}  // namespace CodePackages
