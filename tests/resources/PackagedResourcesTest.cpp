// Every sprite sheet under res/ loads through the renderer's sheet reader, and
// every sound under res/ decodes to its end.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/fs/SearchPaths.h"
#include "engine/render/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace {

// The source directory is fixed at compile time, so the tests don't depend on the directory they
// are run from.
const fs::path kRes = fs::path(POPOLO_SOURCE_DIR) / "res";

// The extension includes its dot and is matched with case. A missing res/ directory makes the
// iterator throw.
std::vector<fs::path> filesWithExtension(const std::string& ext) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(kRes)) {
    if (entry.is_regular_file() && entry.path().extension() == ext) found.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the load order and failure output stable.
  std::sort(found.begin(), found.end());
  return found;
}

// Tells sprite sheets from other JSON by their two top-level keys. Writes *frameCount only when it
// returns true.
bool isAtlas(const fs::path& json, std::size_t* frameCount) {
  std::ifstream in(json);
  // Parsing without exceptions turns bad JSON into a discarded value, which is no object and so
  // counts as "not a sheet".
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("frames") || !doc.contains("meta")) return false;
  *frameCount = doc["frames"].size();
  return true;
}

// Decodes the whole stream; returns the number of samples per channel, or -1.
long long decodeAll(const fs::path& ogg) {
  OggVorbis_File vf;
  if (ov_fopen(ogg.c_str(), &vf) != 0) return -1;
  char buffer[16384];
  int section = 0;
  long long bytes = 0;
  long got;
  while ((got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) bytes += got;
  // Must be read before ov_clear() releases the stream data.
  const int channels = ov_info(&vf, -1)->channels;
  ov_clear(&vf);
  // Samples are 2 bytes wide: 16384 bytes of stereo give 16384 / (2 * 2) = 4096 per channel. A
  // negative last read is a decoding error.
  return got < 0 ? -1 : bytes / (2 * channels);
}

}  // namespace

TEST(PackagedResources, EverySpriteSheetLoads) {
  engine::fs::searchPaths().set({kRes.string() + "/"});
  int sheets = 0;
  for (const auto& json : filesWithExtension(".json")) {
    std::size_t frames = 0;
    if (!isAtlas(json, &frames)) continue;
    // The cache takes the path relative to res/ without extension: "a/b.json" becomes "a/b".
    const std::string name = fs::relative(json, kRes).replace_extension().string();
    const std::size_t before = engine::spriteFrameCache().size();
    EXPECT_TRUE(engine::spriteFrameCache().addSpriteFramesWithFile(name)) << name;
    // The cache must grow by exactly the sheet's frame count.
    EXPECT_EQ(engine::spriteFrameCache().size() - before, frames) << name;
    ++sheets;
  }
  // Without this the test would pass if no sheet were found.
  EXPECT_GT(sheets, 0);
  // The cache is shared by the whole process, so later tests should find it empty.
  engine::spriteFrameCache().removeAll();
}

TEST(PackagedResources, EverySoundDecodesToItsEnd) {
  const auto sounds = filesWithExtension(".ogg");
  ASSERT_FALSE(sounds.empty());
  for (const auto& ogg : sounds) {
    EXPECT_GT(decodeAll(ogg), 0) << fs::relative(ogg, kRes);
  }
}
