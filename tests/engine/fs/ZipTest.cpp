/*
 * Checks writing ZIP archives from a list of names and data, and reading them back.
 * ZipArchive::open() reads the directory and read() unpacks one entry by name, so a broken
 * directory fails at open() while damaged entry data shows only when that entry is read. Both
 * report failure through their result.
 */
#include "engine/fs/Zip.h"

#include <gtest/gtest.h>

#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"

namespace engine::fs {
namespace {

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string repetitive;
    // Makes 69,200 bytes of nearly identical pieces, which compress very well; the size checks
    // below rely on that.
    for (int i = 0; i < 5000; ++i) repetitive += "{\"lesson\":" + std::to_string(i % 63) + "},";
    entries = {
        {"version.json", R"({"GameVersion":"1.0.0"})"},
        {"data/table.json", repetitive},
        {"data/binary.bin", std::string("\0\x01\xfe\xff", 4)},
        {"empty.txt", ""},
    };
  }

  TemporaryFolder temp;
  std::string archivePath = temp / "out/game64.zip";
  std::vector<ZipEntry> entries;
};

TEST_F(ZipTest, RoundTripsEveryEntry) {
  ASSERT_TRUE(writeZip(archivePath, entries));
  auto archive = ZipArchive::open(archivePath);
  ASSERT_TRUE(archive) << archive.error();
  ASSERT_EQ(archive->entries().size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries are listed in the order they were written.
    EXPECT_EQ(archive->entries()[i], entries[i].name);
    auto data = archive->read(entries[i].name);
    ASSERT_TRUE(data) << data.error();
    EXPECT_EQ(*data, entries[i].data);
  }
  EXPECT_TRUE(archive->contains("data/table.json"));
  // Names are matched whole, so a folder that is only a prefix of entry names isn't contained.
  EXPECT_FALSE(archive->contains("data"));
  // The whole archive, headers included, must stay below 17,300 bytes, a quarter of the table
  // alone.
  EXPECT_LT(fileSize(archivePath).value(), entries[1].data.size() / 4) << "entries are compressed";
}

TEST_F(ZipTest, MissingEntryAndOversizedEntryAreErrors) {
  ASSERT_TRUE(writeZip(archivePath, entries));
  auto archive = ZipArchive::open(archivePath);
  ASSERT_TRUE(archive);
  auto missing = archive->read("nope.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("nope.json"), std::string::npos);
  // The entry is far larger than the limit of 100 bytes, and the read fails instead of returning
  // the first part.
  EXPECT_FALSE(archive->read("data/table.json", 100));
}

TEST_F(ZipTest, AnEmptyArchiveRoundTrips) {
  // An archive without entries still has the record that ends its directory, so it is a valid file
  // to open.
  ASSERT_TRUE(writeZip(archivePath, {}));
  auto archive = ZipArchive::open(archivePath);
  ASSERT_TRUE(archive) << archive.error();
  EXPECT_TRUE(archive->entries().empty());
}

TEST_F(ZipTest, MissingOrCorruptArchivesAreClearErrors) {
  ASSERT_TRUE(writeZip(archivePath, entries));
  const std::string good = readFile(archivePath).value();

  const std::pair<std::string, std::string> broken[] = {
      {"garbage.zip", "this is not a zip archive at all, just text"},
      {"empty.zip", ""},
      {"truncated.zip", good.substr(0, good.size() / 2)},
      {"headless.zip", good.substr(0, good.size() - 10)},
  };
  // A ZIP file is read from its end, where the directory and its closing record of at least 22
  // bytes stand. Losing the last 10 bytes is therefore as fatal as losing half the file.
  for (const auto& [name, bytes] : broken) {
    ASSERT_TRUE(writeFile(temp / name, bytes));
    auto archive = ZipArchive::open(temp / name);
    EXPECT_FALSE(archive) << name;
    EXPECT_NE(archive.error().find(name), std::string::npos) << archive.error();
  }
  auto missing = ZipArchive::open(temp / "missing.zip");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("no such file"), std::string::npos);
}

TEST_F(ZipTest, DamagedEntryDataFailsItsRead) {
  ASSERT_TRUE(writeZip(archivePath, {{"table.json", std::string(20000, 'a') + "end"}}));
  std::string bytes = readFile(archivePath).value();
  // The compressed data follows the 30-byte local header and the name.
  const std::size_t dataStart = 30 + std::string("table.json").size();
  // XOR with a non-zero value is certain to change each of the ten bytes, and the file keeps its
  // length, so the offsets in the directory still hold.
  for (std::size_t i = dataStart + 2; i < dataStart + 12; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  ASSERT_TRUE(writeFile(archivePath, bytes));

  auto archive = ZipArchive::open(archivePath);
  ASSERT_TRUE(archive) << "the directory is intact";
  // The damage has to come back as an error, not as wrong data.
  EXPECT_FALSE(archive->read("table.json"));
}

}  // namespace
}  // namespace engine::fs
