/*
 * Builds small scenes, draws a frame and checks the counters and the recorded batches: how quads
 * are grouped, where corners land and which colours and texture coordinates they carry. Most tests
 * add nodes to the fixture's scene, call frame() and then look into renderer.batches. That list is
 * cleared by the next frame(), so a reference into it has to be taken anew after each call. The
 * last test runs with no renderer set and checks that transforms are still computed.
 */
#include <gtest/gtest.h>

#include "engine/fs/SearchPaths.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NodeProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/SheetSceneTest.h"

using namespace engine;
using testing_support::RecordingRenderer;

namespace {

class DrawingTest : public SheetSceneTest {
 protected:
  // One frame drawn; returns its counters.
  RenderStats frame() {
    // Cleared first, so that index 0 is this frame's first batch. The counters are read after
    // endFrame, once the frame is complete.
    renderer.batches.clear();
    renderer.beginFrame();
    harness.frames(1);
    renderer.endFrame();
    return renderer.lastFrameStats();
  }
};

TEST_F(DrawingTest, SpritesOfOneSheetGoOutInOneDrawCall) {
  // The two frames alternate, so neighbouring quads differ in their region and one of them is
  // stored turned, yet they share a texture and need no break.
  for (int i = 0; i < 10; ++i) {
    auto s = Sprite::createWithSpriteFrameName(i % 2 ? "red.png" : "rot.png");
    s->setPosition(float(i * 30), 100.f);
    scene->addChild(s);
  }
  RenderStats stats = frame();
  EXPECT_EQ(stats.quads, 10u);
  EXPECT_EQ(stats.drawCalls, 1u);
  EXPECT_EQ(stats.frames, 1u);
}

TEST_F(DrawingTest, ProgramOrBlendChangesBreakTheBatch) {
  auto a = Sprite::createWithSpriteFrameName("red.png");
  auto b = Sprite::create("panel.png");
  auto c = Sprite::createWithSpriteFrameName("red.png");
  auto d = Sprite::createWithSpriteFrameName("red.png");
  auto e = Sprite::createWithSpriteFrameName("red.png");
  // Only d's program and only e's blend function differ from the rest, so each of them needs a
  // batch of its own. Sprite b has another texture, which alone does not end a batch.
  setNodeProgram(*d, ShaderProgram::grey());
  e->setBlendFunc(BlendFunc::kAdditive);
  for (auto& s : {a, b, c, d, e}) scene->addChild(s);
  EXPECT_EQ(frame().drawCalls, 3u);  // a+b+c (two textures) | d | e
  // A uniform change on a shared program breaks it too.
  auto custom = ShaderProgram::create(ShaderProgram::standardVertexSource(), "void main(){}");
  // Now a and b share the custom program, c is back to the standard one, d stays grey and e
  // additive, which makes four runs of equal state in child order.
  setNodeProgram(*a, custom);
  setNodeProgram(*b, custom);
  b->setSpriteFrame("red.png");
  EXPECT_EQ(frame().drawCalls, 4u);  // a+b | c | d | e
}

TEST_F(DrawingTest, DrawOrderFollowsZOrderThenChildOrder) {
  auto red = Sprite::createWithSpriteFrameName("red.png");
  auto panel = Sprite::create("panel.png");
  auto half = Sprite::create("half.png");
  auto digits = Sprite::create("digits.png");
  // Sorted by z this gives panel at -1, digits at 0, then red and half, both at 1 and kept in the
  // order they were added. Each sprite has four vertices, so their textures are looked up at
  // vertices 0, 4, 8 and 12.
  scene->addChild(red, 1);
  scene->addChild(panel, -1);
  scene->addChild(half, 1);
  scene->addChild(digits, 0);
  frame();
  ASSERT_EQ(renderer.batches.size(), 1u);
  const auto& batch = renderer.batches[0];
  ASSERT_EQ(batch.vertices.size(), 16u);
  EXPECT_EQ(batch.textureOf(0), panel->getTexture().get());
  EXPECT_EQ(batch.textureOf(4), digits->getTexture().get());
  EXPECT_EQ(batch.textureOf(8), red->getTexture().get());
  EXPECT_EQ(batch.textureOf(12), half->getTexture().get());
}

TEST_F(DrawingTest, SpriteQuadFollowsTrimFlipAndCascadedOpacity) {
  auto parent = make<Node>();
  parent->setOpacity(128);
  parent->setColor(Color3B{255, 0, 0});
  auto s = Sprite::createWithSpriteFrameName("green_trim.png");
  // With the anchor in the corner, the position 100, 200 is the bottom-left of the untrimmed
  // picture. Vertex 0 then lands at 105, 205 and vertex 3, the opposite corner, 10 further each
  // way.
  s->setAnchorPoint({0, 0});
  s->setPosition(100, 200);
  parent->addChild(s);
  scene->addChild(parent);
  frame();
  ASSERT_EQ(renderer.batches.size(), 1u);
  const auto& v = renderer.batches[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Kept 10x10 pixels sit 5 px in from the 20x20 picture's corner.
  EXPECT_FLOAT_EQ(v[0].x, 105.f);
  EXPECT_FLOAT_EQ(v[0].y, 205.f);
  EXPECT_FLOAT_EQ(v[3].x, 115.f);
  EXPECT_FLOAT_EQ(v[3].y, 215.f);
  // Bottom-left shows the frame's bottom-left texel corner (y down in the texture).
  EXPECT_FLOAT_EQ(v[0].u, 16.f / 64.f);
  // The kept region is 10 pixels high from the top of the 64x32 sheet, so its bottom edge is at 10
  // of 32.
  EXPECT_FLOAT_EQ(v[0].v, 10.f / 32.f);
  // Colour red times white, opacity 128, premultiplied.
  EXPECT_EQ(v[0].color, (Color4B{128, 0, 0, 128}));

  s->setFlippedX(true);
  frame();
  const auto& f = renderer.batches[0].vertices;
  // Flipping swaps the left and right texture edges: vertex 0 now shows x 16 + 10 = 26 and vertex
  // 1 shows 16.
  EXPECT_FLOAT_EQ(f[0].u, 26.f / 64.f);
  EXPECT_FLOAT_EQ(f[1].u, 16.f / 64.f);
}

TEST_F(DrawingTest, NineSliceKeepsCornersAndStretchesTheRest) {
  // The inner rectangle leaves a border of 8 pixels on each side of the 24x24 picture, which cuts
  // it into three by three pieces.
  auto panel = Scale9Sprite::create("panel.png", Rect{8, 8, 8, 8});
  panel->setAnchorPoint({0, 0});
  panel->setContentSize({200, 100});
  scene->addChild(panel);
  EXPECT_EQ(frame().quads, 9u);
  const auto& v = renderer.batches[0].vertices;
  // First quad: bottom-left corner, 8x8, showing the picture's bottom-left 8x8.
  EXPECT_FLOAT_EQ(v[0].x, 0.f);
  EXPECT_FLOAT_EQ(v[3].x, 8.f);
  EXPECT_FLOAT_EQ(v[3].y, 8.f);
  EXPECT_FLOAT_EQ(v[0].v, 1.f);
  EXPECT_FLOAT_EQ(v[3].u, 8.f / 24.f);
  // Last quad: top-right corner.
  EXPECT_FLOAT_EQ(v[32].x, 192.f);
  // The ninth quad begins at vertex 8 * 4 = 32. Its corner keeps its 8 pixels, so it starts at 200
  // - 8 = 192 and 100 - 8 = 92.
  EXPECT_FLOAT_EQ(v[32].y, 92.f);
  EXPECT_FLOAT_EQ(v[35].x, 200.f);
  EXPECT_FLOAT_EQ(v[35].y, 100.f);

  // Smaller than its corners: the corners shrink to fit.
  panel->setContentSize({10, 10});
  frame();
  const auto& small = renderer.batches[0].vertices;
  // Two corners of 8 need 16 but only 10 are there, so each gets 5.
  EXPECT_FLOAT_EQ(small[3].x, 5.f);
  EXPECT_FLOAT_EQ(small.back().x, 10.f);
}

TEST_F(DrawingTest, LayersColourTheirCorners) {
  // The direction 0, -1 points down, so the first colour is at the top. Vertices run bottom-left,
  // bottom-right, top-left, top-right, which puts the start colour at vertex 2 and the end colour
  // at vertex 0.
  auto layer = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}, {0, -1}, Size{100, 50});
  scene->addChild(layer);
  auto solid = LayerColor::create({0, 255, 0, 128}, Size{10, 10});
  scene->addChild(solid);
  frame();
  ASSERT_EQ(renderer.batches.size(), 1u);  // both untextured: one batch
  const auto& v = renderer.batches[0].vertices;
  EXPECT_EQ(v[2].color, (Color4B{255, 0, 0, 255}));  // top-left: start
  EXPECT_EQ(v[0].color, (Color4B{0, 0, 255, 255}));  // bottom-left: end
  EXPECT_EQ(v[4].color, (Color4B{0, 128, 0, 128}));  // premultiplied
}

TEST_F(DrawingTest, DigitAtlasDrawsOneCellPerCharacter) {
  // Cells are 4 wide and 12 high and the first one shows '0'. The character's distance from '0'
  // picks the cell: '2' starts at 2 * 4 = 8 and '9' at 9 * 4 = 36 of the 40 pixels. Four
  // characters make the label 16 wide.
  auto digits = LabelAtlas::create("2907", "digits.png", 4, 12, '0');
  EXPECT_EQ(digits->getContentSize(), (Size{16, 12}));
  scene->addChild(digits);
  EXPECT_EQ(frame().quads, 4u);
  const auto& v = renderer.batches[0].vertices;
  EXPECT_FLOAT_EQ(v[0].u, 8.f / 40.f);   // '2'
  EXPECT_FLOAT_EQ(v[4].u, 36.f / 40.f);  // '9'
  digits->setString("2x");  // outside the map: skipped, width kept
  EXPECT_EQ(digits->getContentSize(), (Size{8, 12}));
  EXPECT_EQ(frame().quads, 1u);
}

TEST_F(DrawingTest, DrawNodePolygonsCoverTheirAreaOnce) {
  auto dn = DrawNode::create();
  // Concave L shape, area 3.
  std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  dn->drawPolygon(l, Color4F{1, 0, 0, 1}, 0.f, Color4F{});
  scene->addChild(dn);
  frame();
  ASSERT_EQ(renderer.batches.size(), 1u);
  const auto& b = renderer.batches[0];
  float area = 0.f;
  // Adds up half the absolute cross product of each triangle, so the winding does not matter.
  // Overlapping triangles would push the sum above 3 and a gap would keep it below.
  for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
    const auto &p = b.vertices[b.indices[i]], &q = b.vertices[b.indices[i + 1]], &r = b.vertices[b.indices[i + 2]];
    area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  EXPECT_NEAR(area, 3.f, 1e-4f);
  // A simple polygon of 6 corners splits into 6 - 2 = 4 triangles, and a border width of 0 adds
  // none.
  EXPECT_EQ(b.indices.size(), 12u);  // 4 triangles

  dn->clear();
  dn->drawSegment({0, 0}, {100, 0}, 10.f, Color4F{0, 1, 0, 1});
  dn->drawDot({50, 50}, 5.f, Color4F{0, 0, 1, 1});
  frame();
  // The dot reaches from y 45 to 55, so the bound on y leaves only the segment's vertices. Its
  // width of 10 gives caps of radius 5, ending at -5 and 105. If no vertex matches, the start
  // values stay and the checks fail.
  float maxX = -1e9f, minX = 1e9f;
  for (const auto& v : renderer.batches[0].vertices) {
    if (std::abs(v.y) <= 5.01f && v.x > 90) maxX = std::max(maxX, v.x);
    if (std::abs(v.y) <= 5.01f && v.x < 10) minX = std::min(minX, v.x);
  }
  EXPECT_NEAR(maxX, 105.f, 0.01f);  // round caps reach half the width past the ends
  EXPECT_NEAR(minX, -5.f, 0.01f);
}

TEST_F(DrawingTest, ClippingNodeBracketsStencilAndContent) {
  auto clip = ClippingNode::create(Sprite::create("mask.png"));
  clip->setAlphaThreshold(0.05f);
  auto content = Sprite::createWithSpriteFrameName("red.png");
  clip->addChild(content);
  scene->addChild(clip);
  // The stencil is handed to create() and not added as a child, but it still has to start and stop
  // together with its clipping node.
  EXPECT_TRUE(clip->getStencil()->isRunning());
  frame();
  ASSERT_EQ(renderer.batches.size(), 2u);
  // The stencil draws with the alpha test program, the content with its own.
  EXPECT_EQ(renderer.batches[0].state.program, ShaderProgram::alphaTest().get());
  EXPECT_EQ(renderer.batches[1].state.program, ShaderProgram::standard().get());
  EXPECT_EQ(renderer.stencilDepth(), 0);
  // Each recorded change holds the levels in force at that moment. One level must appear while the
  // content is clipped, and the last change must leave none, or later nodes would be clipped too.
  std::vector<std::size_t> depths;
  for (const auto& levels : renderer.stencilChanges) depths.push_back(levels.size());
  EXPECT_NE(std::find(depths.begin(), depths.end(), 1u), depths.end());
  EXPECT_EQ(depths.back(), 0u);
  scene->removeChild(clip.get());
  // The test's own pointer keeps the node and its stencil readable after the removal.
  EXPECT_FALSE(clip->getStencil()->isRunning());
}

TEST_F(DrawingTest, RenderTextureDrawsIntoItsCanvasAndShowsItself) {
  auto canvas = RenderTexture::create(64, 32);
  scene->addChild(canvas);
  auto stamp = Sprite::createWithSpriteFrameName("red.png");
  canvas->begin();
  canvas->drawNode(*stamp);
  canvas->drawNode(*stamp);
  canvas->end();
  EXPECT_FALSE(canvas->isOpen());
  // Drawing to the canvas needs no open frame: the two stamps are counted at once. The counters
  // are not reset by the following beginFrame, so the frame ends with 2 + 1 = 3 quads.
  EXPECT_EQ(renderer.frameStats().quads, 2u);
  RenderStats stats = frame();
  EXPECT_EQ(stats.quads, 3u);  // two stamps (drawn before the frame) and the canvas itself
  ASSERT_TRUE(canvas->getTexture());
  EXPECT_TRUE(canvas->getTexture()->isFlippedY());
  EXPECT_EQ(canvas->getTexture()->getContentSize(), (Size{64, 32}));
  EXPECT_TRUE(canvas->readPixels().empty());  // nothing to read without a GPU
}

TEST_F(DrawingTest, ScissorStackIntersectsAndFlushes) {
  renderer.setScreen(2560, 1600, Size{1280, 800});
  auto a = Sprite::createWithSpriteFrameName("red.png");
  scene->addChild(a);
  // Written out instead of calling frame(), because the scissors have to be pushed after the scene
  // has drawn and before the frame ends.
  renderer.beginFrame();
  harness.frames(1);
  renderer.pushScissor(Rect{10, 10, 100, 100});
  renderer.pushScissor(Rect{50, 50, 100, 100});
  EXPECT_EQ(renderer.scissorDepth(), 2u);
  renderer.popScissor();
  renderer.popScissor();
  renderer.endFrame();
  // The sprite goes out once. Pushes and pops that find nothing waiting add no draw call.
  EXPECT_EQ(renderer.lastFrameStats().drawCalls, 1u);
  // 2560 pixels over 1280 units of width give a scale of 2.
  EXPECT_FLOAT_EQ(renderer.pixelScale(), 2.f);
  renderer.setScreen(1280, 800, Size{1280, 800});
}

// A plain TEST without the scene fixture, so no renderer is handed to the director here.
TEST(RenderWithoutRenderer, NodesStillGetTheirTransforms) {
  engine::testing::Harness harness;
  auto scene = make<Scene>();
  auto clip = ClippingNode::create(Sprite::create());
  auto child = make<Node>();
  child->setPosition(10, 20);
  clip->setPosition(5, 5);
  clip->addChild(child);
  scene->addChild(clip);
  harness.runScene(scene);
  harness.frames(1);
  // The clipping node's x of 5 plus the child's 10.
  EXPECT_FLOAT_EQ(child->getWorldTransform().tx, 15.f);
  auto canvas = RenderTexture::create(8, 8);
  canvas->begin();  // no renderer: nothing opens
  EXPECT_FALSE(canvas->isOpen());
  // end() has to cope with a canvas that begin() did not open, so callers need not check for a
  // renderer first.
  canvas->end();
}

}  // namespace
