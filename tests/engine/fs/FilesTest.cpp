/*
 * Checks the basic file and folder helpers against a temporary folder. Failures come back as
 * results with an error text instead of exceptions. Writing, copying and renaming create missing
 * parent folders, and removing something already gone succeeds, while removing the wrong kind of
 * thing fails.
 */
#include "engine/fs/Files.h"

#include <gtest/gtest.h>

#include "engine/codec/Md5.h"
#include "engine/fs/TemporaryFolder.h"

namespace engine::fs {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  TemporaryFolder temp;
};

TEST_F(FilesTest, WritesAndReadsBytesExactly) {
  // The length of 12 is explicit because the literal would otherwise end at its zero byte. The CR
  // LF pair shows that line endings aren't converted, and 0xff that the bytes needn't be valid
  // text.
  const std::string data("line\r\n\0\xff end", 12);
  ASSERT_TRUE(writeFile(temp / "new/folder/file.bin", data));
  EXPECT_EQ(readFile(temp / "new/folder/file.bin").value(), data);
  const auto bytes = readBytes(temp / "new/folder/file.bin");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), data);
  EXPECT_EQ(fileSize(temp / "new/folder/file.bin").value(), 12u);

  // Rewriting with less data must cut the file, leaving nothing of the old 12 bytes behind.
  ASSERT_TRUE(writeFile(temp / "new/folder/file.bin", "short"));
  EXPECT_EQ(readFile(temp / "new/folder/file.bin").value(), "short");
}

TEST_F(FilesTest, MissingPathsAreErrorsNamingThePath) {
  const std::string missing = temp / "no/such.json";
  // renamePath() and copyFile() take two paths, and the error has to name the missing source.
  for (const std::string& error : {readFile(missing).error(), readBytes(missing).error(),
                                   fileSize(missing).error(), md5OfFile(missing).error(),
                                   listFolder(missing).error(), renamePath(missing, temp / "x").error(),
                                   copyFile(missing, temp / "x").error()}) {
    EXPECT_NE(error.find(missing), std::string::npos) << error;
  }
  EXPECT_FALSE(exists(missing));
  EXPECT_TRUE(removeFile(missing)) << "already gone counts as removed";
  EXPECT_TRUE(removeFolder(missing));
}

TEST_F(FilesTest, ReadingAFolderIsAnError) {
  auto read = readFile(temp.path());
  EXPECT_FALSE(read);
  EXPECT_NE(read.error().find("not a file"), std::string::npos);
  // A folder is refused here, not deleted; removeFolder() is the call for that.
  EXPECT_FALSE(removeFile(temp.path()));
}

TEST_F(FilesTest, CopiesRenamesAndRemoves) {
  ASSERT_TRUE(writeFile(temp / "a.txt", "A"));
  ASSERT_TRUE(writeFile(temp / "b.txt", "B"));
  ASSERT_TRUE(copyFile(temp / "a.txt", temp / "copy/a.txt"));
  ASSERT_TRUE(copyFile(temp / "b.txt", temp / "copy/a.txt")) << "overwrites";
  EXPECT_EQ(readFile(temp / "copy/a.txt").value(), "B");

  ASSERT_TRUE(renamePath(temp / "a.txt", temp / "b.txt")) << "replaces a file";
  EXPECT_FALSE(exists(temp / "a.txt"));
  EXPECT_EQ(readFile(temp / "b.txt").value(), "A");

  // The folder "moved" doesn't exist yet, so renamePath() has to create it before the whole tree
  // can move.
  ASSERT_TRUE(renamePath(temp / "copy", temp / "moved/copy"));
  EXPECT_EQ(readFile(temp / "moved/copy/a.txt").value(), "B");

  ASSERT_TRUE(removeFile(temp / "b.txt"));
  EXPECT_FALSE(exists(temp / "b.txt"));
  EXPECT_FALSE(removeFolder(temp / "moved/copy/a.txt")) << "a file is not a folder";
}

TEST_F(FilesTest, RenamingAFolderOntoANonEmptyOneFails) {
  ASSERT_TRUE(writeFile(temp / "from/x", "1"));
  ASSERT_TRUE(writeFile(temp / "to/y", "2"));
  EXPECT_FALSE(renamePath(temp / "from", temp / "to"));
  // The refused rename neither merges the folders nor touches the source.
  EXPECT_TRUE(exists(temp / "from/x"));
}

TEST_F(FilesTest, FoldersAreCreatedListedAndRemovedRecursively) {
  ASSERT_TRUE(createFolder(temp / "r/s/t"));
  ASSERT_TRUE(createFolder(temp / "r/s/t")) << "already there";
  ASSERT_TRUE(writeFile(temp / "r/b.txt", "b"));
  ASSERT_TRUE(writeFile(temp / "r/a.txt", "a"));
  ASSERT_TRUE(writeFile(temp / "r/s/t/deep.txt", "d"));

  // b.txt was written before a.txt, so the order checked below shows sorting by name. Only direct
  // children are listed: deep.txt, two folders down, isn't among the three.
  auto listed = listFolder(temp / "r");
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 3u);
  EXPECT_EQ((*listed)[0].name, "a.txt");
  EXPECT_FALSE((*listed)[0].isFolder);
  EXPECT_EQ((*listed)[1].name, "b.txt");
  EXPECT_EQ((*listed)[2].name, "s");
  EXPECT_TRUE((*listed)[2].isFolder);

  EXPECT_FALSE(createFolder(temp / "r/a.txt")) << "a file is in the way";
  ASSERT_TRUE(removeFolder(temp / "r"));
  EXPECT_FALSE(exists(temp / "r"));
  EXPECT_FALSE(removeFolder(""));
}

TEST_F(FilesTest, Md5OfAFileMatchesKnownDigests) {
  ASSERT_TRUE(writeFile(temp / "abc", "abc"));
  EXPECT_EQ(md5OfFile(temp / "abc").value(), "900150983cd24fb0d6963f7d28e17f72");
  ASSERT_TRUE(writeFile(temp / "empty", ""));
  EXPECT_EQ(md5OfFile(temp / "empty").value(), "d41d8cd98f00b204e9800998ecf8427e");

  // Larger than one read buffer.
  std::string big;
  // The cast keeps the low byte, and since 7 is odd, i * 7 runs through all 256 byte values before
  // it repeats.
  for (int i = 0; i < 200000; ++i) big += static_cast<char>(i * 7);
  ASSERT_TRUE(writeFile(temp / "big", big));
  // md5Hex() hashes the same bytes from memory in one call, so equal digests show that reading in
  // pieces drops, repeats or reorders nothing.
  EXPECT_EQ(md5OfFile(temp / "big").value(), codec::md5Hex(big));
}

}  // namespace
}  // namespace engine::fs
