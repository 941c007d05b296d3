#pragma once
// The update manifest "version.json": versions, code packages and the digest
// and size of every file, as the build writes it and the update server serves it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Updater {

inline constexpr std::string_view kManifestName = "version.json";

struct FileEntry {
  std::string md5;  // 32 lowercase hexadecimal digits
  std::uint64_t size = 0;
};

struct Manifest {
  std::string engineVersion;
  std::string gameVersion;
  std::vector<std::string> packages;       // base names, without word size and ".zip"
  std::map<std::string, FileEntry> files;  // the "asserts" object, by file key
};

struct ManifestResult {
  std::optional<Manifest> manifest;
  std::string error;  // why the text was refused; empty on success
};

// Accepts only a JSON object with both version texts in the dotted form, a
// list of package names and well-formed file entries whose keys stay inside
// the folder they are joined to; anything else is refused whole.
ManifestResult parseManifest(std::string_view text);
// Reads and parses the manifest file at `path`; a failure names the file.
ManifestResult readManifestFile(const std::string& path);

// A version text: at least three dot-separated whole numbers.
bool isVersionText(std::string_view version);
// True when `mine` is older than `server`, comparing the first three
// components as numbers; false for equal versions or an unreadable text.
bool checkVersion(std::string_view mine, std::string_view server);

// A relative key with no "..", no backslash, no drive letter or colon, no
// empty, "." or ".." segment and no control character.
bool isSafeFileKey(std::string_view key);

// "64" when the process is 64-bit, else "32".
std::string_view wordSize();
// The file name of a package: base name, word size, ".zip".
std::string packageFileName(std::string_view baseName, std::string_view size = wordSize());

}  // namespace Updater
