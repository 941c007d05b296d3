#pragma once
// Replaces a file so that readers see either the old or the new content,
// never a part of it: the data goes into a temporary file beside the target
// ("<name>.tmp-XXXXXX", created with the final mode), is synced, renamed over
// the target, and the folder is synced so the rename itself is durable.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/fs/Result.h"

namespace engine::fs {

Status atomicReplace(const std::filesystem::path& target, std::string_view data,
                     std::filesystem::perms mode = std::filesystem::perms(0644));

// Removes temporary files that an interrupted atomicReplace of this target
// left behind.
void removeStrayTemporaries(const std::filesystem::path& target);

// Test seam: makes the next replacements stop at a step as if the process had
// died there (the temporary file stays, nothing is cleaned up) and report an
// error. None turns the simulation off.
enum class ReplaceStep {
  Writing,           // half of the data written to the temporary file
  BeforeRename,      // temporary file complete and synced, target untouched
  BeforeFolderSync,  // renamed, folder not yet synced
};
void simulateCrashForTesting(std::optional<ReplaceStep> step);

}  // namespace engine::fs
