/*
 * Checks how sheets become named frames, how sprites take their size from them, and how the
 * texture cache loads, shares, prefetches and drops pictures. Each test works on a fresh fixture
 * folder set as the only search path, and TearDown empties the shared caches so that no test sees
 * another's frames or textures. Failures are checked through captured log messages next to the
 * returned null or false. No scene or renderer is needed here.
 */
#include <gtest/gtest.h>

#include "engine/fs/SearchPaths.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Capture.h"
#include "tests/engine/render/fixtures/FixtureSheet.h"

using namespace engine;

namespace {

class SpriteSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::searchPaths().set({files.folder()}); }
  void TearDown() override {
    spriteFrameCache().removeAll();
    textureCache().removeAllTextures();
    fs::searchPaths().set({});
  }
  fixtures::FixtureFolder files;
};

TEST_F(SpriteSheetTest, LoadsFramesByNameFromSheetNamedWithoutExtension) {
  ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("sheet"));
  // The sheet was added without its extension and is found with it, so both forms name the same
  // sheet.
  EXPECT_TRUE(spriteFrameCache().isSheetLoaded("sheet.json"));

  auto red = spriteFrameCache().getSpriteFrameByName("red.png");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->getRect(), (Rect{0, 0, 16, 16}));
  EXPECT_FALSE(red->isRotated());
  // A frame's texture is the whole sheet; only its rectangle tells the part that is shown.
  EXPECT_EQ(red->getTexture()->getContentSize(), (Size{64, 32}));

  auto trimmed = spriteFrameCache().getSpriteFrameByName("green_trim.png");
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->getOriginalSize(), (Size{20, 20}));
  EXPECT_EQ(trimmed->getTrimOffset(), (Vec2{5, 5}));
  // y up inside the picture: 5 px from the top of 20 with 10 kept -> 5 from the bottom.
  EXPECT_EQ(trimmed->trimmedRectInPicture(), (Rect{5, 5, 10, 10}));

  auto rotated = spriteFrameCache().getSpriteFrameByName("rot.png");
  ASSERT_TRUE(rotated);
  EXPECT_TRUE(rotated->isRotated());
  // The size is that of the upright picture, 8 wide and 16 high, although the sheet stores it
  // lying down as 16 by 8.
  EXPECT_EQ(rotated->getOriginalSize(), (Size{8, 16}));
  EXPECT_EQ(spriteFrameCache().getSpriteFrameByName("nope.png"), nullptr);
}

TEST_F(SpriteSheetTest, RotatedFrameMapsUprightCornersToTurnedRegion) {
  ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("sheet"));
  // texCoord takes pixels of the upright picture, counted down from its top-left. Going 16 down
  // the picture moves 16 left in the sheet, from x 48 to 32, and going 8 right moves 8 down, from
  // y 0 to 8.
  auto f = spriteFrameCache().getSpriteFrameByName("rot.png");
  // The picture's top-left is the region's top-right (x 48 of 64, y 0).
  EXPECT_FLOAT_EQ(f->texCoord(0, 0).x, 48.f / 64.f);
  EXPECT_FLOAT_EQ(f->texCoord(0, 0).y, 0.f);
  // Its bottom-left is the region's top-left.
  EXPECT_FLOAT_EQ(f->texCoord(0, 16).x, 32.f / 64.f);
  EXPECT_FLOAT_EQ(f->texCoord(0, 16).y, 0.f);
  // Its top-right is the region's bottom-right.
  EXPECT_FLOAT_EQ(f->texCoord(8, 0).x, 48.f / 64.f);
  EXPECT_FLOAT_EQ(f->texCoord(8, 0).y, 8.f / 32.f);
}

TEST_F(SpriteSheetTest, SpritesFromFrameOrFileTakeTheUntrimmedSize) {
  ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("sheet"));
  // Only 10x10 pixels of this picture are stored, yet the sprite is as large as the picture was
  // before trimming, so trimming does not shift a layout.
  EXPECT_EQ(Sprite::createWithSpriteFrameName("green_trim.png")->getContentSize(), (Size{20, 20}));
  EXPECT_EQ(Sprite::create("panel.png")->getContentSize(), (Size{24, 24}));
}

TEST_F(SpriteSheetTest, MissingPicturesGiveEmptySpritesAndAnError) {
  engine::testing::Capture capture;
  auto a = Sprite::create("missing.png");
  auto b = Sprite::createWithSpriteFrameName("missing_frame.png");
  // A missing picture still gives a sprite, so callers can go on using it without a null check.
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->hasPicture());
  EXPECT_FALSE(b->hasPicture());
  EXPECT_EQ(a->getContentSize(), Size{});
  EXPECT_TRUE(capture.logged("missing.png"));
  EXPECT_TRUE(capture.logged("missing_frame.png"));
}

TEST_F(SpriteSheetTest, MalformedSheetsAreRefusedWithTheirNameInTheError) {
  // Each sheet breaks one rule. In the numeric cases, x 60 + 16 = 76 passes the sheet's width of
  // 64, and a source offset of 8 + 16 = 24 passes a source width of 16.
  struct Case {
    const char* json;
    const char* why;
  } cases[] = {
      {"not json", "not a JSON object"},
      {R"({"frames": {}})", "no meta.image"},
      {R"({"meta": {"image": "sheet.png"}})", "no \"frames\""},
      {R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": "16", "h": 16}}}, "meta": {"image": "sheet.png"}})",
       "needs numbers"},
      {R"({"frames": {"a": {"frame": {"x": 60, "y": 0, "w": 16, "h": 16}}}, "meta": {"image": "sheet.png"}})",
       "outside the image"},
      {R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 16, "h": 16}}}, "meta": {"image": "none.png"}})",
       "cannot be loaded"},
      {R"({"frames": {"a": {"frame": {"x": 0, "y": 0, "w": 16, "h": 16}, "spriteSourceSize": {"x": 8, "y": 0},
            "sourceSize": {"w": 16, "h": 16}}}, "meta": {"image": "sheet.png"}})",
       "outside \"sourceSize\""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name for each case keeps one refused sheet from affecting the next.
    const std::string name = "bad" + std::to_string(n++);
    files.write(name + ".json", c.json);
    // Made anew in each round, so a message from an earlier case cannot satisfy this one.
    engine::testing::Capture capture;
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile(name)) << c.json;
    EXPECT_TRUE(capture.logged(name + ".json")) << c.json;
    EXPECT_TRUE(capture.logged(c.why)) << c.json;
    EXPECT_FALSE(spriteFrameCache().isSheetLoaded(name));
    // A refused sheet must leave no frames behind, not even those read before the error was found.
    EXPECT_EQ(spriteFrameCache().getSpriteFrameByName("a"), nullptr);
  }
  engine::testing::Capture capture;
  EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("absent"));
  EXPECT_TRUE(capture.logged("absent.json"));
}

TEST_F(SpriteSheetTest, TextureCachePurgeKeepsTexturesStillHeld) {
  TexturePtr shown = textureCache().addImage("panel.png");
  ASSERT_TRUE(shown);
  // Adding the same name again returns the same texture object instead of a second copy.
  EXPECT_EQ(textureCache().addImage("panel.png"), shown);
  auto sprite = Sprite::create("half.png");
  // The returned pointer is not kept, so after this line only the cache holds digits.png, while
  // shown holds panel.png and the sprite holds half.png.
  ASSERT_TRUE(textureCache().addImage("digits.png"));
  EXPECT_EQ(textureCache().size(), 3u);

  EXPECT_EQ(textureCache().removeUnusedTextures(), 1u);  // digits.png: nobody holds it
  EXPECT_TRUE(textureCache().contains("panel.png"));
  EXPECT_TRUE(textureCache().contains("half.png"));
  EXPECT_FALSE(textureCache().contains("digits.png"));

  // Letting the sprite go releases the last outside hold on half.png, so the next purge may take
  // it.
  sprite.reset();
  EXPECT_EQ(textureCache().removeUnusedTextures(), 1u);
  EXPECT_FALSE(textureCache().contains("half.png"));
}

TEST_F(SpriteSheetTest, APrefetchedPictureBecomesTheTextureAddImageWouldHaveLoaded) {
  std::string error;
  // Loaded straight from the file, past the cache, as the measure for the prefetched one.
  TexturePtr fresh = Texture::fromFile(files.path("half.png"), error);
  ASSERT_TRUE(fresh) << error;
  textureCache().prefetch("half.png");
  EXPECT_FALSE(textureCache().contains("half.png"));  // not a texture until added
  TexturePtr t = textureCache().addImage("half.png");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->getContentSize(), fresh->getContentSize());
  EXPECT_EQ(t->pixels(), fresh->pixels());
  // Like a file's texture, it gives its pixels up after upload and reads them again.
  t->pixelsUploaded();
  EXPECT_TRUE(t->pixels().empty());
  // The pixels come from the file again, so it must still be there when they are needed a second
  // time.
  ASSERT_TRUE(t->ensurePixels());
  EXPECT_EQ(t->pixels(), fresh->pixels());
  EXPECT_EQ(textureCache().addImage("half.png"), t);
}

TEST_F(SpriteSheetTest, APrefetchNobodyAddsIsDroppedAndBadPicturesFailAsWithoutIt) {
  engine::Image red;
  red.width = red.height = 2;
  // 2 * 2 pixels of 4 bytes. The loop below visits them as (0,0), (1,0), (0,1), (1,1).
  red.rgba.assign(16, 0);
  for (int i = 0; i < 4; ++i) red.setPixel(i % 2, i / 2, {255, 0, 0, 255});
  files.save("late.png", red);
  textureCache().prefetch("late.png");
  // Returns 0 because a prefetched picture is not a texture yet, but the purge still drops the
  // waiting picture.
  EXPECT_EQ(textureCache().removeUnusedTextures(), 0u);
  // Changed after the purge: the add reads the file as it is now.
  engine::Image blue = red;
  for (int i = 0; i < 4; ++i) blue.setPixel(i % 2, i / 2, {0, 0, 255, 255});
  files.save("late.png", blue);
  TexturePtr late = textureCache().addImage("late.png");
  ASSERT_TRUE(late);
  // Byte 2 is the first pixel's blue channel. It would be 0 if the red picture had been kept.
  EXPECT_EQ(late->pixels()[2], 255);

  files.write("broken.png", "not a picture");
  engine::testing::Capture capture;
  // prefetch returns nothing to check here, so a bad or absent file shows at addImage, as a null
  // texture with a logged message.
  textureCache().prefetch("broken.png");
  textureCache().prefetch("absent.png");
  EXPECT_FALSE(textureCache().addImage("broken.png"));
  EXPECT_TRUE(capture.logged("broken.png"));
  EXPECT_FALSE(textureCache().addImage("absent.png"));
  EXPECT_TRUE(capture.logged("texture not found: absent.png"));
}

TEST_F(SpriteSheetTest, TexturesArePremultipliedAtLoad) {
  TexturePtr t = textureCache().addImage("half.png");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->pixels().size(), 4u * 4u * 4u);
  // Colour is stored multiplied by alpha: full red at alpha 128 becomes 255 * 128 / 255 = 128.
  EXPECT_EQ(t->pixels()[0], 128);
  EXPECT_EQ(t->pixels()[3], 128);
}

TEST_F(SpriteSheetTest, CorruptPngIsAnErrorNotACrash) {
  // Starts with the real PNG signature, so the file looks like a PNG until the decoder reaches
  // what follows.
  files.write("corrupt.png", "\x89PNG\r\n\x1a\n garbage garbage");
  engine::testing::Capture capture;
  EXPECT_EQ(textureCache().addImage("corrupt.png"), nullptr);
  EXPECT_TRUE(capture.logged("corrupt.png"));
}

}  // namespace
