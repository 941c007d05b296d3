/*
 * Tests reading a sound's length from its Ogg file: good files give seconds, and bad ones give no
 * value but a reason, without throwing.
 */
#include "engine/audio/OggDuration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioFixtures.h"

using namespace audio_test;

namespace {

TEST(OggDuration, ReadsTheFixturesRealLength) {
  const struct {
    std::string path;
    double seconds;
  } cases[] = {{kTone025, 0.25}, {kTone05, 0.5}, {kTone12, 1.2}};
  for (const auto& c : cases) {
    auto result = engine::readOggDuration(c.path);
    ASSERT_TRUE(result.seconds.has_value()) << c.path << ": " << result.error;
    // The 5 ms tolerance allows for files that are not cut exactly at their nominal length.
    EXPECT_NEAR(*result.seconds, c.seconds, 0.005) << c.path;
  }
}

TEST(OggDuration, UnreadableFilesGiveAReason) {
  auto folder = std::filesystem::temp_directory_path() / "popolo_ogg_duration_test";
  std::filesystem::create_directories(folder);
  auto corrupt = (folder / "corrupt.ogg").string();
  std::ofstream(corrupt) << "this is not an ogg stream";
  auto empty = (folder / "empty.ogg").string();
  // Creates a file of zero bytes. With parentheses this would declare a variable named empty
  // instead.
  std::ofstream{empty};

  // Four kinds of failure: no file, wrong content, no content, and a folder in place of a file.
  for (const auto& path : {kMissing, corrupt, empty, folder.string()}) {
    auto result = engine::readOggDuration(path);
    EXPECT_FALSE(result.seconds.has_value()) << path;
    EXPECT_FALSE(result.error.empty()) << path;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
