// A file's texture drops its pixels once uploaded and reads them again when
// another backend needs them; a texture made from pixels keeps them.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/engine/render/fixtures/FixtureSheet.h"

using namespace engine;

namespace {

TEST(TexturePixels, AFilesTextureDropsItsPixelsAfterUploadAndReadsThemAgain) {
  fixtures::FixtureFolder files;
  std::string error;
  TexturePtr t = Texture::fromFile(files.path("half.png"), error);
  ASSERT_TRUE(t) << error;
  const std::vector<std::uint8_t> original = t->pixels();
  ASSERT_EQ(original.size(), 4u * 4u * 4u);
  t->pixelsUploaded();
  EXPECT_TRUE(t->pixels().empty());
  EXPECT_EQ(t->getPixelsWide(), 4);  // what it is stays known
  ASSERT_TRUE(t->ensurePixels());
  EXPECT_EQ(t->pixels(), original);  // premultiplied as at first
}

TEST(TexturePixels, AFileChangedSinceGivesNoPixels) {
  fixtures::FixtureFolder files;
  std::string error;
  TexturePtr t = Texture::fromFile(files.path("half.png"), error);
  ASSERT_TRUE(t);
  t->pixelsUploaded();
  files.save("half.png", fixtures::filled(8, 8, {1, 2, 3, 255}));
  EXPECT_FALSE(t->ensurePixels());
  EXPECT_TRUE(t->pixels().empty());
}

TEST(TexturePixels, MadeFromPixelsItKeepsThem) {
  TexturePtr t = Texture::fromImage(fixtures::filled(2, 2, {255, 255, 255, 128}));
  t->pixelsUploaded();
  EXPECT_EQ(t->pixels().size(), 16u);
  EXPECT_TRUE(t->ensurePixels());
  TexturePtr target = Texture::forRenderTarget(2, 2);
  EXPECT_FALSE(target->ensurePixels());
}

}  // namespace
