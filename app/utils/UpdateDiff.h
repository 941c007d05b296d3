#pragma once
// What an update must fetch: the files of the server's manifest that are
// neither in the download folder already (resumed update) nor unchanged in
// the current content. Unchanged files of the update folder are copied into
// the download folder on the way.
#include <cstdint>
#include <string>
#include <vector>

#include "app/utils/UpdateFolders.h"
#include "app/utils/UpdateManifest.h"

namespace Updater {

struct DiffEntry {
  std::string key;
  FileEntry file;
};

struct Diff {
  std::vector<DiffEntry> entries;  // in the order of the manifests' keys
  std::uint64_t totalBytes = 0;
  std::vector<std::string> packages;  // of the server manifest
};

struct DiffContext {
  UpdateFolders folders;
  std::string packagedRoot;  // ends with '/'
  std::string wordSize;
};

// False for the other word size's package and for a file the download
// folder already holds with this digest.
bool isNeedDownload(const DiffContext& context, const std::string& key, const std::string& md5);
// True when the unchanged file need not be fetched: the update folder holds it
// with this digest (it is then copied into the download folder), or only the
// packaged resources hold it.
bool isRemainOK(const DiffContext& context, const std::string& key, const std::string& md5);

Diff getDiff(const DiffContext& context, const Manifest& mine, const Manifest& server);

}  // namespace Updater
