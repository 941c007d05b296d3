/*
 * Checks that a font file gives back its exact bytes, by direct ranges and through SDL streams,
 * and that fonts opened by way of the cache measure like fonts SDL_ttf opens from the path. The
 * byte tests write a known pattern to a temporary folder and compare against it. The last test
 * uses the system's Chinese font instead, since it needs real glyphs.
 */
#include "engine/render/text/FontFile.h"

#include <SDL_rwops.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"
#include "engine/render/Label.h"
#include "engine/render/text/FontCache.h"

namespace {

using engine::text::FontFile;

// Makes bytes whose value tells their position. The product alone repeats every 256 bytes, so the
// second term shifts the pattern by one every 4096: byte 0 is 0 but byte 4096 is 1. A read that
// took the wrong block would otherwise look right.
std::string sampleBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 4096) & 0xFF);
  return bytes;
}

TEST(FontFile, ReadsAnyRangeAsTheFileHoldsItAcrossBlocksAndUpToItsEnd) {
  engine::fs::TemporaryFolder folder("fontfile");
  // Three full blocks and a short fourth one, so reads also meet a block that is only partly
  // filled.
  const std::size_t size = 3 * FontFile::kBlockSize + 100;
  const std::string bytes = sampleBytes(size);
  ASSERT_TRUE(engine::fs::writeFile(folder / "a.ttf", bytes));
  std::string error;
  auto file = FontFile::open(folder / "a.ttf", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->size(), size);
  struct Case {
    std::uint64_t offset;
    std::size_t count, expected;
  };
  const std::size_t block = FontFile::kBlockSize;
  const Case cases[] = {
      {0, 10, 10},                   // inside the first block
      {block - 3, 10, 10},           // across a boundary
      {block / 2, 2 * block, 2 * block},  // across two boundaries
      {size - 20, 50, 20},           // past the end: what is there
      {size, 10, 0},                 // at the end
      {size + 5, 10, 0},             // beyond it
      {0, size, size},               // the whole file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.count));
    std::string out(c.count, '?');
    ASSERT_EQ(file->read(c.offset, out.data(), c.count), c.expected);
    // Only the bytes reported as read are compared. The offset is held to the file's size because
    // substr throws beyond the end, while a start exactly at the end gives an empty string.
    EXPECT_EQ(out.substr(0, c.expected), bytes.substr(std::size_t(std::min<std::uint64_t>(c.offset, size)), c.expected));
  }
}

TEST(FontFile, EachStreamKeepsItsOwnPlaceAndRefusesWritesAndSeeksBeforeTheStart) {
  engine::fs::TemporaryFolder folder("fontfile");
  const std::string bytes = sampleBytes(10000);
  ASSERT_TRUE(engine::fs::writeFile(folder / "a.ttf", bytes));
  std::string error;
  auto file = FontFile::open(folder / "a.ttf", error);
  ASSERT_TRUE(file) << error;
  // Two streams over one file are moved and read in turn, so a position shared between them would
  // show in the bytes and in SDL_RWtell.
  SDL_RWops* a = file->stream();
  SDL_RWops* b = file->stream();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(SDL_RWsize(a), 10000);
  EXPECT_EQ(SDL_RWseek(a, 5000, RW_SEEK_SET), 5000);
  EXPECT_EQ(SDL_RWseek(b, -4, RW_SEEK_END), 9996);
  char four[4];
  // SDL_RWread counts objects, not bytes: two objects of 2 bytes return 2 and move the position by
  // 4, from 5000 to 5004.
  ASSERT_EQ(SDL_RWread(a, four, 2, 2), 2u);
  EXPECT_EQ(std::string(four, 4), bytes.substr(5000, 4));
  EXPECT_EQ(SDL_RWtell(a), 5004);
  ASSERT_EQ(SDL_RWread(b, four, 1, 4), 4u);
  EXPECT_EQ(std::string(four, 4), bytes.substr(9996, 4));
  EXPECT_EQ(SDL_RWread(b, four, 1, 4), 0u);  // at the end
  // 5004 - 6000 lies before the start, so the seek fails and the position must remain where it
  // was.
  EXPECT_EQ(SDL_RWseek(a, -6000, RW_SEEK_CUR), -1);
  EXPECT_EQ(SDL_RWtell(a), 5004);
  EXPECT_EQ(SDL_RWwrite(a, four, 1, 4), 0u);
  SDL_RWclose(a);
  SDL_RWclose(b);
}

TEST(FontFile, AMissingFileOrAFolderIsRefusedWithAReason) {
  engine::fs::TemporaryFolder folder("fontfile");
  // A folder is tried as well, because some systems let one be opened for reading and only fail
  // later. The message is declared inside the loop, so the first path's reason cannot pass for the
  // second's.
  for (const std::string& path : {folder / "missing.ttf", folder.path()}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(FontFile::open(path, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(FontFile, FacesOpenedThroughTheCacheMeasureAsFacesOpenedFromThePath) {
  // SDL_ttf may have been started already by the engine; it is started here only when it was not.
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  const std::string& path = engine::systemChineseFontPath();
  for (int size : {18, 32, 48}) {
    SCOPED_TRACE(size);
    TTF_Font* cached = engine::text::openFont(path, size);
    TTF_Font* direct = TTF_OpenFont(path.c_str(), size);
    ASSERT_TRUE(cached && direct);
    // Hinting affects glyph measures, so the font opened from the path takes over the cached
    // font's setting before the two are compared.
    TTF_SetFontHinting(direct, TTF_GetFontHinting(cached));
    EXPECT_EQ(TTF_FontAscent(cached), TTF_FontAscent(direct));
    EXPECT_EQ(TTF_FontLineSkip(cached), TTF_FontLineSkip(direct));
    for (const char* text : {"拼音 pīn yīn", "ǎ ǘ Ü"}) {
      int cw = 0, ch = 0, dw = 0, dh = 0;
      ASSERT_EQ(TTF_SizeUTF8(cached, text, &cw, &ch), 0);
      ASSERT_EQ(TTF_SizeUTF8(direct, text, &dw, &dh), 0);
      EXPECT_EQ(cw, dw) << text;
      EXPECT_EQ(ch, dh) << text;
    }
    // Only the font this test opened itself is closed; the one from openFont is left alone.
    TTF_CloseFont(direct);
  }
}

}  // namespace
