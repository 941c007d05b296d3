/*
 * Replaces the update folder with the download folder by renaming, in steps that can be undone.
 * swapIn sets the old folder aside before moving the new one in, so until the last step there is a
 * folder to go back to. recoverInterruptedSwap settles what a process that stopped midway left
 * behind. It has to run before the next swapIn, which deletes whatever it finds aside, even if
 * that is the only copy of the previous update.
 */
#include "app/utils/UpdateFolders.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/fs/Files.h"

namespace Updater {
namespace {

namespace stdfs = std::filesystem;
using engine::fs::Error;
using engine::fs::Status;

std::optional<SwapStep> failingStep;

const char* stepName(SwapStep step) {
  switch (step) {
    case SwapStep::PruneDownload: return "prune download folder";
    case SwapStep::MoveUpdateAside: return "move update folder aside";
    case SwapStep::MoveDownloadIntoPlace: return "move download folder into place";
    case SwapStep::ActivateNew: return "activate new update";
    case SwapStep::RemoveOldUpdate: return "remove previous update";
  }
  return "?";
}

Status injected(SwapStep step) {
  // An empty optional never equals a step, so with no step set this reports success.
  if (failingStep == step) return Error{std::string("injected failure: ") + stepName(step)};
  return {};
}

std::string withoutSlash(const std::string& folder) {
  return folder.empty() || folder.back() != '/' ? folder : folder.substr(0, folder.size() - 1);
}

void removeEmptyFolders(const stdfs::path& root) {
  std::error_code ec;
  std::vector<stdfs::path> folders;
  // The folders are collected first so that nothing is removed while the iterator is walking. The
  // root is not among them and stays even when empty; errors are ignored here.
  for (auto it = stdfs::recursive_directory_iterator(root, ec); !ec && it != stdfs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) folders.push_back(it->path());
  }
  // Deepest first, so a folder emptied by its children's removal goes too.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    if (stdfs::is_empty(*it, ec)) stdfs::remove(*it, ec);
  }
}

}  // namespace

void failSwapStepForTesting(std::optional<SwapStep> step) { failingStep = step; }

void recoverInterruptedSwap(const UpdateFolders& folders) {
  const std::string aside = withoutSlash(folders.aside());
  if (!engine::fs::exists(aside)) return;
  // No update folder means the swap stopped between its two moves, so the old one is restored. If
  // both folders stand, the new one was already in place and the folder set aside is surplus.
  if (!engine::fs::exists(withoutSlash(folders.update()))) {
    if (Status moved = engine::fs::renamePath(aside, withoutSlash(folders.update())); moved) {
      engine::log::warn("更新: 恢复了被中断替换前的更新目录");
    } else {
      engine::log::error("更新: " + moved.error());
    }
    return;
  }
  if (Status removed = engine::fs::removeFolder(aside); !removed) engine::log::warn("更新: " + removed.error());
}

Status pruneDownloadFolder(const std::string& folder, const Manifest& applied) {
  const stdfs::path root(folder);
  std::error_code ec;
  if (!stdfs::is_directory(root, ec)) return Error{"download folder " + folder + " is missing"};
  std::vector<stdfs::path> files;
  // The listing is finished before the first removal, so a failure to open the root folder returns
  // with nothing deleted.
  for (auto it = stdfs::recursive_directory_iterator(root, ec); it != stdfs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (!it->is_directory(ec) || it->is_symlink(ec)) files.push_back(it->path());
  }
  if (ec) return Error{"cannot list " + folder + ": " + ec.message()};

  for (const stdfs::path& file : files) {
    // The path relative to the root, with forward slashes on every platform, so that it can match
    // the manifest's keys.
    const std::string key = file.lexically_relative(root).generic_string();
    if (key == kManifestName) continue;
    const auto listed = applied.files.find(key);
    bool keep = false;
    // A symbolic link is removed even when its key is listed; only a real file with the listed
    // digest is kept.
    if (listed != applied.files.end() && !stdfs::is_symlink(file, ec)) {
      const auto digest = engine::fs::md5OfFile(file);
      keep = digest && *digest == listed->second.md5;
    }
    if (keep) continue;
    stdfs::remove(file, ec);
    if (ec) return Error{"cannot remove " + file.string() + ": " + ec.message()};
    engine::log::info("更新: 删除下载目录中多余的文件 " + key);
  }
  removeEmptyFolders(root);
  return {};
}

Status swapIn(const UpdateFolders& folders, const Manifest& applied,
              const std::function<Status()>& activateNew, const std::function<void()>& activateOld) {
  const std::string update = withoutSlash(folders.update());
  const std::string download = withoutSlash(folders.download());
  const std::string aside = withoutSlash(folders.aside());

  // Each step asks injected() first and does its real work only if that succeeds, so a test
  // failure leaves the folders as they were when the step began.
  Status status = injected(SwapStep::PruneDownload);
  if (status) status = pruneDownloadFolder(folders.download(), applied);
  if (!status) return status;

  status = injected(SwapStep::MoveUpdateAside);
  if (status) status = engine::fs::removeFolder(aside);
  // False on a first update: there is then nothing to set aside, restore or remove later.
  const bool hadUpdate = engine::fs::exists(update);
  if (status && hadUpdate) status = engine::fs::renamePath(update, aside);
  if (!status) return status;

  // Undoes the moves in reverse order: the new folder must give up the update name before the old
  // one can take it back. A failed undo is only logged, and the caller still gets the error that
  // started it.
  auto putBack = [&](bool downloadMoved) {
    if (downloadMoved) {
      if (Status back = engine::fs::renamePath(update, download); !back) engine::log::error("更新: " + back.error());
    }
    if (hadUpdate) {
      if (Status back = engine::fs::renamePath(aside, update); !back) engine::log::error("更新: " + back.error());
    }
  };

  status = injected(SwapStep::MoveDownloadIntoPlace);
  if (status) status = engine::fs::renamePath(download, update);
  if (!status) {
    putBack(false);
    return status;
  }

  status = injected(SwapStep::ActivateNew);
  if (status) status = activateNew();
  if (!status) {
    // The folders go back first so that activateOld finds the previous update in place. It is
    // called only here, because the earlier failures come before activateNew has run.
    putBack(true);
    activateOld();
    return status;
  }

  status = injected(SwapStep::RemoveOldUpdate);
  if (status && hadUpdate) status = engine::fs::removeFolder(aside);
  if (!status) engine::log::warn("更新: 旧的更新目录留待下次启动删除: " + status.error());
  // The new update is already active, so a leftover old folder does not make the swap fail.
  return {};
}

}  // namespace Updater
