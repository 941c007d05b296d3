#pragma once
// The loaded code packages: zip archives of table-shaped modules (JSON files)
// named in the manifest, one per word size, found through the search paths so
// that an updated copy wins over the packaged one. Loading again replaces
// what was loaded, so the tables follow a swapped-in update.
#include <string>
#include <string_view>
#include <vector>

#include "engine/fs/Result.h"
#include "engine/fs/SearchPaths.h"

namespace CodePackages {

// Opens "<name><word size>.zip" for every base name, through `paths`. All or
// nothing: on an error the packages loaded before stay and the error names
// the package.
engine::fs::Status load(const std::vector<std::string>& baseNames, engine::fs::SearchPaths& paths);

// The text of a module (an entry of a loaded package, as "data/CourseConfig.json"),
// from the first loaded package that holds it.
engine::fs::Result<std::string> readModule(std::string_view entryName);

// Full paths of the loaded archives, in load order.
std::vector<std::string> loadedArchives();

// Forgets every loaded package.
void clear();

}  // namespace CodePackages
