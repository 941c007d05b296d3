// Draws a fixture scene in a real window (Xvfb + Mesa in CI) through the
// application runner and checks the screenshot's pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/fs/SearchPaths.h"
#include "engine/platform/Application.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NodeProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Capture.h"
#include "engine/testing/Harness.h"
#include "tests/engine/platform/window/PixelCheck.h"
#include "tests/engine/render/fixtures/FixtureSheet.h"

using namespace engine;
using pixels::at;
using pixels::near;

namespace {

const Color4B kBackground{30, 30, 30, 255};

// Clips its children to its own box with the renderer's scissor.
class ScissorPanel : public Node {
 public:
  // The node's own box is carried through the parent transform, so the scissor follows position
  // and scale. Push and pop bracket the base visit, which draws the children in between. Without a
  // renderer, or when hidden, nothing is pushed and so nothing may be popped.
  void visit(Renderer* r, const AffineTransform& parent, std::uint32_t flags) override {
    if (!r || !isVisible()) return Node::visit(r, parent, flags);
    const Size s = getContentSize();
    r->pushScissor((parent * getNodeToParentTransform()).apply(Rect{0, 0, s.width, s.height}));
    Node::visit(r, parent, flags);
    r->popScissor();
  }
};

// Returns the base pointer, so setters of the concrete type are called on the original pointer, as
// for the flipped sprite.
NodePtr placed(NodePtr n, float x, float y, float scale = 1.f) {
  n->setPosition(x, y);
  n->setScale(scale);
  return n;
}

void buildScene(Scene& scene) {
  scene.addChild(LayerColor::create(kBackground));

  scene.addChild(placed(Sprite::createWithSpriteFrameName("red.png"), 100, 700, 4));
  scene.addChild(placed(Sprite::createWithSpriteFrameName("green_trim.png"), 250, 700, 4));
  scene.addChild(placed(Sprite::createWithSpriteFrameName("rot.png"), 400, 700, 4));
  auto flipped = Sprite::createWithSpriteFrameName("rot.png");
  // The flip swaps the sprite's halves: the copy at x 400 is blue above and yellow below, this one
  // yellow above and blue below.
  flipped->setFlippedY(true);
  scene.addChild(placed(flipped, 480, 700, 4));

  auto panel = Scale9Sprite::create("panel.png", Rect{8, 8, 8, 8});
  panel->setContentSize({200, 100});
  scene.addChild(placed(panel, 700, 650));

  auto welcome = Label::createWithTTF("珀珀拼音欢迎您！", "fonts/missing.ttf", 40);
  // The test looks the two labels up by name to learn their boxes, as their size depends on the
  // font.
  welcome->setName("welcome");
  scene.addChild(placed(welcome, 400, 520));
  auto tone = Label::createWithSystemFont("ǎ", 80);
  tone->setTextColor({255, 255, 0, 255});
  tone->setName("tone");
  scene.addChild(placed(tone, 900, 520));

  // Ink on a canvas, masked by a picture whose right half is almost clear.
  auto canvas = RenderTexture::create(128, 128);
  auto fill = LayerColor::create({255, 0, 255, 255}, Size{128, 128});
  auto dots = DrawNode::create();
  // The canvas is centred on the clip at (200, 250), so the dots land at x 200 - 64 + 32 = 168 and
  // 200 - 64 + 96 = 232, one on each half of the mask.
  dots->drawDot({32, 64}, 8, Color4F{0, 1, 1, 1});
  dots->drawDot({96, 64}, 8, Color4F{0, 1, 1, 1});
  canvas->begin();
  canvas->drawNode(*fill);
  canvas->drawNode(*dots);
  canvas->end();
  auto clip = ClippingNode::create(placed(Sprite::create("mask.png"), 0, 0, 4));
  clip->setAlphaThreshold(0.05f);
  clip->addChild(canvas);
  scene.addChild(placed(clip, 200, 250));

  auto inverted = ClippingNode::create(placed(Sprite::create("mask.png"), 0, 0, 4));
  inverted->setAlphaThreshold(0.05f);
  inverted->setInverted(true);
  auto blue = LayerColor::create({0, 128, 255, 255}, Size{128, 128});
  // A colour layer is placed by its lower-left corner, so this offset centres the 128 px square on
  // the mask.
  blue->setPosition(-64, -64);
  inverted->addChild(blue);
  scene.addChild(placed(inverted, 500, 250));

  auto line = DrawNode::create();
  line->drawSegment({800, 200}, {1100, 300}, 12, Color4F{1, 0.5f, 0, 1});
  scene.addChild(line);

  auto scissor = make<ScissorPanel>();
  scissor->setContentSize({100, 100});
  auto big = LayerColor::create({255, 255, 255, 255}, Size{300, 300});
  // The layer reaches 100 px past the panel on each side, so the points checked just outside the
  // panel would be white without the scissor.
  big->setPosition(-100, -100);
  scissor->addChild(big);
  scene.addChild(placed(scissor, 1000, 600));

  auto grey = Sprite::createWithSpriteFrameName("red.png");
  setNodeProgram(*grey, ShaderProgram::grey());
  scene.addChild(placed(grey, 1200, 700, 2));

  auto faded = make<Node>();
  faded->setOpacity(128);
  faded->addChild(LayerColor::create({255, 255, 255, 255}, Size{40, 40}));
  scene.addChild(placed(faded, 1180, 380));

  // Each digit cell is 4 px wide, 16 px at scale 4. The two digits are centred on x 1150, which
  // puts their middles at 1142 and 1158.
  scene.addChild(placed(LabelAtlas::create("29", "digits.png", 4, 12, '0'), 1150, 100, 4));
  // The direction points down, so red is at the top (y 150) and blue at the bottom (y 50).
  scene.addChild(placed(LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}, {0, -1}, Size{100, 100}), 50, 50));
}

TEST(WindowFixtureScene, ScreenshotShowsEveryKindOfDrawing) {
  fixtures::FixtureFolder files;
  // The search path has to be set before the sheet is loaded, because the sheet and the scene's
  // pictures are named relative to the fixture folder.
  fs::searchPaths().set({files.folder()});
  ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("sheet"));
  const std::string shot = files.path("shot.png");
  engine::testing::Harness harness;
  AppOptions options;
  options.runForSeconds = 0.2;
  options.screenshotFile = shot;
  Application app(options);
  app.setTitle("fixture");
  // Filled inside the run callback, where the scene is at hand, and read after the run to know
  // where to count label pixels.
  Rect welcomeBox, toneBox;
  int code = 0;
  {
    // Collects the log of the run so that a failure to open the window can be explained in the
    // assertion message.
    engine::testing::Capture capture;
    code = app.run([&] {
      auto scene = make<Scene>();
      buildScene(*scene);
      welcomeBox = scene->getChildByName("welcome")->getBoundingBox();
      toneBox = scene->getChildByName("tone")->getBoundingBox();
      Director::instance().runWithScene(scene);
    });
    std::string log;
    for (const auto& line : capture.lines()) log += line.text + "\n";
    ASSERT_EQ(code, 0) << "the window run failed (no display or no OpenGL 3.3?):\n" << log;
  }
  Image img;
  std::string error;
  ASSERT_TRUE(loadImage(shot, img, error)) << error;
  // The checks use design coordinates directly as pixel positions, which holds only when the
  // picture has the design's size.
  ASSERT_EQ(img.width, 1280) << "the window must be 1280x800 pixels";
  ASSERT_EQ(img.height, 800);

  // Sprites from the sheet: plain, trimmed, rotated, flipped.
  EXPECT_TRUE(near(at(img, 100, 700), {255, 0, 0, 255}, 2));
  EXPECT_TRUE(near(at(img, 250, 700), {0, 255, 0, 255}, 2));
  EXPECT_TRUE(near(at(img, 215, 700), kBackground, 2)) << "trimmed border must stay empty";
  EXPECT_TRUE(near(at(img, 400, 716), {0, 0, 255, 255}, 2));
  EXPECT_TRUE(near(at(img, 400, 684), {255, 255, 0, 255}, 2));
  EXPECT_TRUE(near(at(img, 480, 716), {255, 255, 0, 255}, 2));
  EXPECT_TRUE(near(at(img, 480, 684), {0, 0, 255, 255}, 2));

  // Nine-slice 200x100 over x 600..800, y 600..700 with 8 px corners.
  EXPECT_TRUE(near(at(img, 603, 697), {255, 0, 0, 255}, 2));
  EXPECT_TRUE(near(at(img, 797, 603), {255, 0, 0, 255}, 2));
  EXPECT_TRUE(near(at(img, 700, 697), {0, 0, 255, 255}, 2));
  EXPECT_TRUE(near(at(img, 603, 650), {0, 0, 255, 255}, 2));
  EXPECT_TRUE(near(at(img, 640, 650), {0, 255, 0, 255}, 2));

  // Labels: white Chinese text and a yellow ǎ with its caron above the letter.
  EXPECT_GT(welcomeBox.size.width, 8 * 30.f);
  EXPECT_GT(pixels::count(img, welcomeBox, {255, 255, 255, 255}, 40), 400);
  // The box is split at half its height: yellow in the upper part shows the tone mark, and the
  // lower part must hold more of it for the letter itself.
  const Rect toneUpper{toneBox.origin.x, toneBox.getMidY(), toneBox.size.width, toneBox.size.height / 2};
  const Rect toneLower{toneBox.origin.x, toneBox.origin.y, toneBox.size.width, toneBox.size.height / 2};
  EXPECT_GT(pixels::count(img, toneUpper, {255, 255, 0, 255}, 40), 40) << "tone mark";
  EXPECT_GT(pixels::count(img, toneLower, {255, 255, 0, 255}, 40), 150) << "letter";
  EXPECT_TRUE(near(at(img, 640, 450), kBackground, 2));

  // Canvas masked with an alpha threshold: only the left half shows.
  EXPECT_TRUE(near(at(img, 168, 250), {0, 255, 255, 255}, 2)) << "ink inside the mask";
  EXPECT_TRUE(near(at(img, 150, 210), {255, 0, 255, 255}, 2));
  EXPECT_TRUE(near(at(img, 232, 250), kBackground, 2)) << "ink outside the mask must stay invisible";
  EXPECT_TRUE(near(at(img, 250, 210), kBackground, 2)) << "ink outside the mask must stay invisible";
  EXPECT_TRUE(near(at(img, 200, 330), kBackground, 2));
  // Inverted: only where the mask is not.
  EXPECT_TRUE(near(at(img, 468, 250), kBackground, 2));
  // The inverted clip is centred at x 500, so 468 lies on the mask's solid left half and 532 on
  // its almost clear right half.
  EXPECT_TRUE(near(at(img, 532, 250), {0, 128, 255, 255}, 2));

  // A 12 px line with round caps.
  EXPECT_TRUE(near(at(img, 950, 250), {255, 128, 0, 255}, 3));
  // Straight above the line's middle by 20 px, about 19 px from its axis and well beyond the half
  // width of 6.
  EXPECT_TRUE(near(at(img, 950, 270), kBackground, 2));
  // About 3.6 px past the end at (1100, 300), inside a cap of radius 6, where a flat end would
  // paint nothing. The next point is about 9.5 px out and must be clear.
  EXPECT_TRUE(near(at(img, 1103.5f, 301), {255, 128, 0, 255}, 3)) << "round cap";
  EXPECT_TRUE(near(at(img, 1109, 303), kBackground, 2));

  // Scissor: only the panel's 100x100 box of a 300x300 layer.
  EXPECT_TRUE(near(at(img, 1050, 650), {255, 255, 255, 255}, 2));
  EXPECT_TRUE(near(at(img, 990, 650), kBackground, 2));
  EXPECT_TRUE(near(at(img, 1050, 710), kBackground, 2));

  // Grey program, opacity cascade, digit atlas, gradient.
  EXPECT_TRUE(near(at(img, 1200, 700), {102, 102, 102, 255}, 2));
  // White at opacity 128 over the background of 30 gives 128 + 30 * 127 / 255, about 143. The
  // opacity is set on the parent only, so this also proves that it reaches the child.
  EXPECT_TRUE(near(at(img, 1200, 400), {143, 143, 143, 255}, 3));
  EXPECT_TRUE(near(at(img, 1142, 100), fixtures::digitColor(2), 2));
  EXPECT_TRUE(near(at(img, 1158, 100), fixtures::digitColor(9), 2));
  EXPECT_GT(at(img, 100, 148).r, 230);
  EXPECT_GT(at(img, 100, 52).b, 230);

  // Failed EXPECT checks do not leave the test, so a picture with wrong pixels can still be kept
  // for a look. An earlier copy at that path is replaced.
  if (const char* keep = std::getenv("POPOLO_KEEP_SCREENSHOT")) std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
  // The caches and search paths are shared by the whole process, so they are emptied to keep the
  // fixture's frames and textures out of later tests.
  spriteFrameCache().removeAll();
  textureCache().removeAllTextures();
  fs::searchPaths().set({});
}

}  // namespace
