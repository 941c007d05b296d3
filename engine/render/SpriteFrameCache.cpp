/*
 * Loads sprite sheets from JSON and serves their frames by name. A sheet is parsed and checked
 * completely, first its entries and then their fit inside the image, before anything enters the
 * maps, so a failed load leaves the cache as it was. frames_ holds the shared frames, while
 * sheets_ remembers which names each sheet brought and marks it as loaded; code that removes
 * frames must keep the two in step. Sprites share ownership of their frames, so removal here does
 * not take a picture away from a sprite that shows it.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/codec/Json.h"
#include "engine/fs/Files.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

using json = codec::Json;

// A missing key and a value that is not a number both give false and leave out untouched.
bool readNumber(const json& obj, const char* key, float& out) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// Holds a checked entry until the whole sheet has passed; only then is it turned into a
// SpriteFrame.
struct ParsedFrame {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 trim;
  Size original;
};

// Reads one frame entry; returns an error message or empty.
std::string parseFrame(const std::string& name, const json& entry, ParsedFrame& out) {
  if (!entry.is_object()) return "entry is not an object";
  auto frame = entry.find("frame");
  if (frame == entry.end() || !frame->is_object()) return "no \"frame\"";
  float x, y, w, h;
  if (!readNumber(*frame, "x", x) || !readNumber(*frame, "y", y) || !readNumber(*frame, "w", w) ||
      !readNumber(*frame, "h", h))
    return "\"frame\" needs numbers x, y, w, h";
  if (x < 0 || y < 0 || w <= 0 || h <= 0) return "\"frame\" has a negative position or empty size";
  out.name = name;
  out.rect = Rect{x, y, w, h};
  if (auto r = entry.find("rotated"); r != entry.end()) {
    if (!r->is_boolean()) return "\"rotated\" is not true/false";
    out.rotated = r->get<bool>();
  }
  // Without "sourceSize" and "spriteSourceSize" the frame counts as untrimmed: the original size
  // is the region's size and the trim stays zero.
  out.original = Size{w, h};
  if (auto src = entry.find("sourceSize"); src != entry.end()) {
    float sw, sh;
    if (!src->is_object() || !readNumber(*src, "w", sw) || !readNumber(*src, "h", sh))
      return "\"sourceSize\" needs numbers w, h";
    out.original = Size{sw, sh};
  }
  if (auto sss = entry.find("spriteSourceSize"); sss != entry.end()) {
    float sx, sy;
    if (!sss->is_object() || !readNumber(*sss, "x", sx) || !readNumber(*sss, "y", sy))
      return "\"spriteSourceSize\" needs numbers x, y";
    out.trim = Vec2{sx, sy};
  }
  // Half a pixel of slack allows for fractional sizes. A trim of 2 with a width of 32 reaches 34
  // and fits a source width of 36; a trim of 5 reaches 37 and is refused.
  if (out.trim.x < 0 || out.trim.y < 0 || out.trim.x + w > out.original.width + 0.5f ||
      out.trim.y + h > out.original.height + 0.5f)
    return "trimmed pixels lie outside \"sourceSize\"";
  return {};
}

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  // The slash is kept so that a file name can be appended directly: "ui/common.json" gives "ui/",
  // and a path without a slash gives an empty folder.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::string sheetNameOf(std::string_view path) {
  constexpr std::string_view ext = ".json";
  // The size must be greater than the extension's, so a path that is just ".json" is kept whole
  // instead of becoming an empty name.
  if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext)
    path.remove_suffix(ext.size());
  return std::string(path);
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheet) {
  return addSpriteFramesWithFile(sheet, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheetPath, std::string_view imagePath) {
  const std::string sheet = sheetNameOf(sheetPath);
  // The key is the name without extension, so "ui/common" and "ui/common.json" are one sheet. A
  // sheet already loaded returns true at once, even when another image path is given.
  if (sheets_.count(sheet)) return true;
  const std::string jsonKey = sheet + ".json";
  const std::string full = resolveResourcePath(jsonKey);
  // Logs the reason with the sheet's name and returns false, so each check below can leave in one
  // statement.
  auto fail = [&](const std::string& why) {
    log::error("sprite sheet " + jsonKey + ": " + why);
    return false;
  };
  if (full.empty()) return fail("file not found");
  auto text = fs::readFile(full);
  if (!text) return fail(text.error());
  std::optional<json> decoded = codec::parseJson(*text);
  if (!decoded || !decoded->is_object()) return fail("not a JSON object");
  const json& doc = *decoded;

  std::string image(imagePath);
  // An explicit image path is used as given; only the name from meta.image is put behind the
  // sheet's folder.
  if (image.empty()) {
    auto meta = doc.find("meta");
    if (meta == doc.end() || !meta->is_object() || !meta->contains("image") ||
        !(*meta)["image"].is_string())
      return fail("no meta.image");
    image = folderOf(jsonKey) + (*meta)["image"].get<std::string>();
  }

  std::vector<ParsedFrame> parsed;
  auto frames = doc.find("frames");
  if (frames == doc.end()) return fail("no \"frames\"");
  // Frames may be an object keyed by name or a list whose entries carry "filename"; both fill the
  // same parsed list, and one bad entry rejects the whole sheet.
  if (frames->is_object()) {
    for (auto it = frames->begin(); it != frames->end(); ++it) {
      ParsedFrame f;
      if (auto err = parseFrame(it.key(), it.value(), f); !err.empty())
        return fail("frame \"" + it.key() + "\": " + err);
      parsed.push_back(std::move(f));
    }
  } else if (frames->is_array()) {
    for (const json& entry : *frames) {
      if (!entry.is_object() || !entry.contains("filename") || !entry["filename"].is_string())
        return fail("a frame without \"filename\"");
      std::string name = entry["filename"].get<std::string>();
      ParsedFrame f;
      if (auto err = parseFrame(name, entry, f); !err.empty())
        return fail("frame \"" + name + "\": " + err);
      parsed.push_back(std::move(f));
    }
  } else {
    return fail("\"frames\" is neither an object nor a list");
  }

  // The image is requested only after all entries have parsed, so a malformed sheet does not load
  // a texture.
  TexturePtr texture = textureCache().addImage(image);
  if (!texture) return fail("image " + image + " cannot be loaded");
  for (const ParsedFrame& f : parsed) {
    // A rotated frame occupies its height across and its width down: an upright 32 x 16 picture
    // covers 16 x 32 texture pixels.
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    if (f.rect.origin.x + w > texture->getPixelsWide() + 0.5f ||
        f.rect.origin.y + h > texture->getPixelsHigh() + 0.5f)
      return fail("frame \"" + f.name + "\" lies outside the image " + image);
  }
  // No check fails past this point. The entry is made even for a sheet with no frames, which then
  // counts as loaded.
  auto& names = sheets_[sheet];
  for (const ParsedFrame& f : parsed) {
    // A frame already stored under this name is replaced in the cache; whoever holds the old one
    // keeps it.
    frames_[f.name] = SpriteFrame::create(texture, f.rect, f.rotated, f.trim, f.original);
    names.push_back(f.name);
  }
  return true;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view sheet) const {
  return sheets_.count(sheetNameOf(sheet)) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view sheet) {
  auto it = sheets_.find(sheetNameOf(sheet));
  if (it == sheets_.end()) return;
  for (const std::string& name : it->second) frames_.erase(name);
  sheets_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
  // A null frame is ignored. The name is not recorded under a sheet, so isSheetLoaded is
  // unaffected.
  if (frame) frames_[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
  auto it = frames_.find(std::string(name));
  return it == frames_.end() ? nullptr : it->second;
}

SpriteFramePtr SpriteFrameCache::findOrReport(std::string_view name) const {
  SpriteFramePtr frame = getSpriteFrameByName(name);
  if (!frame) log::error("sprite frame not found: " + std::string(name));
  return frame;
}

std::size_t SpriteFrameCache::removeUnusedSpriteFrames() {
  std::size_t removed = 0;
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 means that the map is the only owner. A frame held by a sprite counts at least
    // 2 and stays.
    if (it->second.use_count() == 1) {
      it = frames_.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  // A sheet whose frames are all gone may be loaded again.
  for (auto it = sheets_.begin(); it != sheets_.end();) {
    bool any = false;
    // One surviving name keeps the sheet marked as loaded, so its frames already freed do not come
    // back through addSpriteFramesWithFile until the rest are gone too.
    for (const std::string& n : it->second) any = any || frames_.count(n);
    it = any ? std::next(it) : sheets_.erase(it);
  }
  return removed;
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  sheets_.clear();
}

SpriteFrameCache& spriteFrameCache() {
  static SpriteFrameCache cache;
  return cache;
}

}  // namespace engine
