/*
 * Turns manifest text into a checked Manifest and holds the rules for versions, file keys and
 * package names. parseManifest stops at the first fault and returns its reason without a manifest,
 * so callers never see a half-filled one. Digests are brought to lowercase on the way in, which
 * lets other code compare them as plain strings.
 */
#include "app/utils/UpdateManifest.h"

#include <array>
#include <charconv>

#include "engine/codec/Json.h"
#include "engine/fs/Files.h"
#include "engine/fs/SearchPaths.h"

namespace Updater {
namespace {

using engine::codec::Json;

// The first three components as numbers; none when the text is not a version.
std::optional<std::array<std::uint64_t, 3>> versionParts(std::string_view version) {
  std::array<std::uint64_t, 3> parts{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = version.find('.', start);
    const std::string_view part = version.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // An empty part covers "1..2" and a trailing dot. Eighteen digits always fit in 64 bits, so
    // the value cannot overflow.
    if (part.empty() || part.size() > 18) return std::nullopt;
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Parsing has to reach the end of the part, so "12a" is refused instead of being read as 12.
    if (ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    if (count < parts.size()) parts[count] = value;
    ++count;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (count < 3) return std::nullopt;
  return parts;
}

bool isLowerHexDigest(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

ManifestResult refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

ManifestResult readManifestFile(const std::string& path) {
  const auto text = engine::fs::readFile(path);
  if (!text) return refuse(text.error());
  ManifestResult parsed = parseManifest(*text);
  // Only parse errors get the path put in front; a read error is passed on as readFile worded it.
  if (!parsed.manifest) parsed.error = path + ": " + parsed.error;
  return parsed;
}

bool isVersionText(std::string_view version) { return versionParts(version).has_value(); }

bool checkVersion(std::string_view mine, std::string_view server) {
  const auto a = versionParts(mine);
  const auto b = versionParts(server);
  if (!a || !b) return false;
  return *a < *b;
}

bool isSafeFileKey(std::string_view key) {
  if (!engine::fs::isContainedRelativePath(key)) return false;
  // Stricter than a segment check: two dots anywhere refuse the key, even in "a..b".
  if (key.find("..") != std::string_view::npos) return false;
  // Unsigned, so that the bytes of non-ASCII UTF-8 names are not negative and mistaken for control
  // characters.
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7f || c == ':') return false;
  }
  return true;
}

// Describes the running process, not the device: a 32-bit build on a 64-bit system answers "32".
std::string_view wordSize() { return sizeof(void*) == 8 ? "64" : "32"; }

std::string packageFileName(std::string_view baseName, std::string_view size) {
  return std::string(baseName) + std::string(size) + ".zip";
}

ManifestResult parseManifest(std::string_view text) {
  engine::codec::JsonError jsonError;
  const std::optional<Json> json = engine::codec::parseJson(text, &jsonError);
  if (!json) return refuse("not JSON (byte " + std::to_string(jsonError.byte) + ": " + jsonError.reason + ")");
  if (!json->is_object()) return refuse("not a JSON object");

  Manifest manifest;
  // Both versions are required and checked alike; each pair ties a field name to the member it
  // fills.
  for (const auto& [field, target] : {std::pair{"EngineVersion", &manifest.engineVersion},
                                      std::pair{"GameVersion", &manifest.gameVersion}}) {
    const auto it = json->find(field);
    if (it == json->end() || !it->is_string()) return refuse(std::string(field) + " is not a text");
    *target = it->get<std::string>();
    if (!isVersionText(*target)) return refuse(std::string(field) + " is not a dotted version");
  }

  // The list may be absent, which leaves packages empty; if present, one bad name refuses the
  // whole manifest.
  if (const auto it = json->find("packages"); it != json->end()) {
    if (!it->is_array()) return refuse("packages is not a list");
    for (const Json& name : *it) {
      if (!name.is_string() || !isSafeFileKey(name.get<std::string>())) {
        return refuse("a package name is not a safe relative name");
      }
      manifest.packages.push_back(name.get<std::string>());
    }
  }

  if (const auto it = json->find("asserts"); it != json->end()) {
    if (!it->is_object()) return refuse("asserts is not an object");
    for (const auto& [key, entry] : it->items()) {
      if (!isSafeFileKey(key)) return refuse("file key \"" + key + "\" would leave its folder");
      // Elements after the first two are ignored. The size must be an unsigned integer, so -1 and
      // 1.5 are refused.
      if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string() ||
          !entry[1].is_number_unsigned()) {
        return refuse("file entry \"" + key + "\" is not [digest, size]");
      }
      // Lowercased before the digest check, which accepts only lowercase, so an uppercase digest
      // passes.
      FileEntry file{lowered(entry[0].get<std::string>()), entry[1].get<std::uint64_t>()};
      if (!isLowerHexDigest(file.md5)) return refuse("file entry \"" + key + "\" has no MD5 digest");
      manifest.files.emplace(key, std::move(file));
    }
  }
  return {std::move(manifest), {}};
}

}  // namespace Updater
