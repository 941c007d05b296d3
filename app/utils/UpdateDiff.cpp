/*
 * Compares two manifests and lists what has to be fetched, checking the files on disk by digest.
 * getDiff drives the other functions and is not a pure query: through isRemainOK it also copies
 * unchanged files into the download folder. Files named only in the current manifest are neither
 * fetched nor copied.
 */
#include "app/utils/UpdateDiff.h"

#include "engine/base/Log.h"
#include "engine/fs/Files.h"

namespace Updater {
namespace {

bool holdsWithDigest(const std::string& path, const std::string& md5) {
  // A file that is missing or cannot be hashed counts as not held, which leads to a new download
  // rather than an error.
  if (!engine::fs::isFile(path)) return false;
  const auto digest = engine::fs::md5OfFile(path);
  return digest && *digest == md5;
}

bool isOtherWordSizePackage(const std::string& key, const std::string& size) {
  constexpr std::string_view zip = ".zip";
  if (key.size() < zip.size() + 2 || key.compare(key.size() - zip.size(), zip.size(), zip) != 0) return false;
  // Compares the two characters before ".zip": with word size "64", "game32.zip" is the other
  // package and "game64.zip" is not.
  return key.compare(key.size() - zip.size() - 2, 2, size) != 0;
}

}  // namespace

bool isNeedDownload(const DiffContext& context, const std::string& key, const std::string& md5) {
  if (isOtherWordSizePackage(key, context.wordSize)) return false;
  return !holdsWithDigest(context.folders.download() + key, md5);
}

bool isRemainOK(const DiffContext& context, const std::string& key, const std::string& md5) {
  const std::string updated = context.folders.update() + key;
  if (engine::fs::exists(updated)) {
    if (!holdsWithDigest(updated, md5)) return false;
    // The download folder later replaces the whole update folder, so an unchanged file has to be
    // carried over or it would be lost. If the copy fails, the answer is false and getDiff
    // considers the file for download.
    if (auto copied = engine::fs::copyFile(updated, context.folders.download() + key); !copied) {
      engine::log::warn("更新: " + copied.error());
      return false;
    }
    return true;
  }
  // Found in the packaged resources again after the swap; a file that is
  // nowhere is fetched.
  return engine::fs::isFile(context.packagedRoot + key);
}

Diff getDiff(const DiffContext& context, const Manifest& mine, const Manifest& server) {
  Diff diff;
  diff.packages = server.packages;
  auto add = [&diff](const std::string& key, const FileEntry& file) {
    diff.entries.push_back({key, file});
    diff.totalBytes += file.size;
  };
  for (const auto& [key, current] : mine.files) {
    const auto theirs = server.files.find(key);
    if (theirs == server.files.end() || key == kManifestName) continue;
    const FileEntry& file = theirs->second;
    if (current.md5 != file.md5) {
      if (isNeedDownload(context, key, file.md5)) add(key, file);
    } else if (!isOtherWordSizePackage(key, context.wordSize) && !isRemainOK(context, key, file.md5)) {
      // The download folder is still asked, since an earlier run may have fetched this file
      // already.
      if (isNeedDownload(context, key, file.md5)) add(key, file);
    }
  }
  // Second pass, for files new on the server; their entries follow those of the first pass.
  for (const auto& [key, file] : server.files) {
    if (mine.files.count(key) || key == kManifestName) continue;
    if (isNeedDownload(context, key, file.md5)) add(key, file);
  }
  return diff;
}

}  // namespace Updater
