/*
 * Checks PNG decoding against SDL_image pixel by pixel, the refusal of broken files, and round
 * trips through BMP and PNG. Fixtures are read into memory first, since the decoders take bytes,
 * while SDL_image loads the same file by its path. The encoder writes to a file, which is read
 * back and decoded for comparison.
 */
#include "engine/render/PictureCodecs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fs/Files.h"
#include "engine/fs/TemporaryFolder.h"

namespace {

// A relative path, so the tests have to run from the folder that contains tests/.
const std::string kFixtures = "tests/engine/render/fixtures/codecs/";

// Reports a missing fixture without stopping, because gtest's ASSERT macros cannot be used in a
// function that returns a value. The caller then gets an empty vector.
std::vector<std::uint8_t> bytesOf(const std::string& name) {
  auto bytes = engine::fs::readBytes(kFixtures + name);
  EXPECT_TRUE(bytes) << name;
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// What SDL_image makes of a file, as straight-alpha RGBA rows.
engine::Image bySdlImage(const std::string& path) {
  // Returned empty when loading or converting fails, which the caller checks before it compares.
  engine::Image image;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  // RGBA32 means the bytes R, G, B, A in memory order on any machine, which matches the layout of
  // Image.
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) return image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(std::size_t(rgba->w) * rgba->h * 4);
  // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
  // the image has no gap between rows.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.rgba[std::size_t(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                std::size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

TEST(PictureCodecs, EveryKindOfPngDecodesToTheValuesSdlImageGives) {
  // Palette with translucent entries, palette with one clear index, grey,
  // grey with alpha, 16-bit grey, and a gamma chunk that must not change
  // the stored values.
  for (const char* name : {"rgba.png", "rgb.png", "palette.png", "palette_one_clear.png", "gray.png",
                           "gray_alpha.png", "gray16.png", "rgba_gamma.png"}) {
    SCOPED_TRACE(name);
    const auto bytes = bytesOf(name);
    ASSERT_TRUE(engine::codecs::isPng(bytes.data(), bytes.size()));
    engine::Image ours;
    std::string error;
    ASSERT_TRUE(engine::codecs::decodePng(bytes.data(), bytes.size(), ours, error)) << error;
    const engine::Image theirs = bySdlImage(kFixtures + name);
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(ours.width, theirs.width);
    EXPECT_EQ(ours.height, theirs.height);
    EXPECT_EQ(ours.rgba, theirs.rgba);
  }
}

TEST(PictureCodecs, BrokenOrOversizedPngsAreRefusedWithAReasonAndNoPicture) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  // The eight bytes that begin every PNG, used here with nothing after them.
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const Case cases[] = {
      {"signature only", signature, "ends early"},
      {"cut in half", bytesOf("truncated.png"), ""},
      {"100000 x 100000 header", bytesOf("huge_header.png"), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Image image;
    // A leftover width shows whether a failed decode really empties the picture it was given.
    image.width = 3;
    std::string error;
    EXPECT_FALSE(engine::codecs::decodePng(c.bytes.data(), c.bytes.size(), image, error));
    // The reason only has to occur somewhere in the message, so the wording around it may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.empty());
    EXPECT_TRUE(image.rgba.empty());
  }
}

TEST(PictureCodecs, OtherFormatsGoThroughSdlImageAndSavedPngsReadBackTheSame) {
  engine::fs::TemporaryFolder folder("codecs");
  engine::Image picture;
  std::string error;
  const auto png = bytesOf("rgba.png");
  ASSERT_TRUE(engine::codecs::decodePng(png.data(), png.size(), picture, error)) << error;

  // The surface uses the picture's own pixels without copying them, so the picture must outlive
  // it. SDL_FreeSurface leaves such pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  ASSERT_EQ(SDL_SaveBMP(surface, (folder / "a.bmp").c_str()), 0);
  SDL_FreeSurface(surface);
  const auto bmp = *engine::fs::readBytes(folder / "a.bmp");
  // A BMP must not be taken for a PNG, since that check tells which of the two decoders fits.
  ASSERT_FALSE(engine::codecs::isPng(bmp.data(), bmp.size()));
  engine::Image fromBmp;
  ASSERT_TRUE(engine::codecs::decodeOther(bmp.data(), bmp.size(), fromBmp, error)) << error;
  // Compares all four channels, so the alpha has to survive the trip through BMP as well.
  EXPECT_EQ(fromBmp.rgba, picture.rgba);

  ASSERT_TRUE(engine::codecs::encodePng(picture, folder / "b.png", error)) << error;
  const auto written = *engine::fs::readBytes(folder / "b.png");
  engine::Image readBack;
  ASSERT_TRUE(engine::codecs::decodePng(written.data(), written.size(), readBack, error)) << error;
  EXPECT_EQ(readBack.rgba, picture.rgba);

  // Bytes that no format recognises must end in a false result with a message.
  const std::string garbage = "neither PNG nor anything else";
  EXPECT_FALSE(engine::codecs::decodeOther(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size(),
                                           fromBmp, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
