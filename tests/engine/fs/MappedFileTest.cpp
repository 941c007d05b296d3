/*
 * Checks that a mapped file shows exactly the bytes on disk, and that open() reports failure
 * through an empty result and a reason in the caller's string.
 */
#include "engine/fs/MappedFile.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"

namespace {

using engine::fs::MappedFile;

TEST(MappedFile, HoldsTheFileBytesIncludingZerosAndAnEmptyFileMapsToNone) {
  engine::fs::TemporaryFolder folder("mapped");
  // 11 bytes with a zero and 0xff among them, then filler up to 70,011 bytes, so the mapping spans
  // several 4 KiB pages.
  const std::string bytes = std::string("head\0\xff tail", 11) + std::string(70000, 'x');
  ASSERT_TRUE(engine::fs::writeFile(folder / "font.ttf", bytes));
  ASSERT_TRUE(engine::fs::writeFile(folder / "empty", ""));
  std::string error;
  auto mapped = MappedFile::open(folder / "font.ttf", error);
  ASSERT_TRUE(mapped) << error;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), bytes);
  // mmap refuses a length of zero, yet an empty file must still open successfully.
  auto empty = MappedFile::open(folder / "empty", error);
  ASSERT_TRUE(empty) << error;
  EXPECT_EQ(empty->size(), 0u);
}

TEST(MappedFile, AMissingFileOrAFolderIsRefusedWithAReason) {
  engine::fs::TemporaryFolder folder("mapped");
  for (const std::string& path : {folder / "missing.ttf", folder.path()}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(MappedFile::open(path, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
