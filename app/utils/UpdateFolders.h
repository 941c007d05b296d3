#pragma once
// The folders of the hot update under the writable path, and the moves
// between them: the update folder "URes" (first search path), the download
// folder "UTmp", and "URes.old", where the previous update folder waits
// during a swap.
#include <functional>
#include <optional>
#include <string>

#include "app/utils/UpdateManifest.h"
#include "engine/fs/Result.h"

namespace Updater {

struct UpdateFolders {
  std::string writable;  // ends with '/'

  std::string update() const { return writable + "URes/"; }
  std::string download() const { return writable + "UTmp/"; }
  std::string aside() const { return writable + "URes.old/"; }
};

// Boot: a swap cut short leaves the previous update folder aside; it goes
// back into place when no update folder stands, else the leftover is removed.
void recoverInterruptedSwap(const UpdateFolders& folders);

// Removes from the download folder every file but the manifest that `applied`
// does not list or whose digest differs from the listed one, then empty folders.
engine::fs::Status pruneDownloadFolder(const std::string& folder, const Manifest& applied);

// Steps of swapIn, in order.
enum class SwapStep {
  PruneDownload,
  MoveUpdateAside,
  MoveDownloadIntoPlace,
  ActivateNew,     // lookup cache purged, packages loaded from the new folder
  RemoveOldUpdate,
};

// Swaps the complete download folder in as the update folder:
//   prune it; move the update folder aside; move the download folder into
//   place; `activateNew`; remove the folder set aside.
// A failure before the last step moves everything back (then `activateOld`)
// and is returned: the previous update folder is in place and the download
// folder keeps its files for a later resume. A failure to remove the folder
// set aside only leaves it for the next boot to remove.
engine::fs::Status swapIn(const UpdateFolders& folders, const Manifest& applied,
                          const std::function<engine::fs::Status()>& activateNew,
                          const std::function<void()>& activateOld);

// Test seam: the swap fails at the start of this step. None turns it off.
void failSwapStepForTesting(std::optional<SwapStep> step);

}  // namespace Updater
