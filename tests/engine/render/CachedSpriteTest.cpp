// A sprite keeps its corners and vertex colour from one draw to the next;
// every change that moves them shows at the next draw exactly as a fresh
// sprite in the same state draws. Also: a mesh joining a batch of quads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/fs/SearchPaths.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/SheetSceneTest.h"

using namespace engine;

namespace {

// One branch for the scene, root over parent over sprite. The pointers stay usable after the
// branch leaves the scene, so a test can reach each level at any time.
struct Tree {
  NodePtr root;  // holds the parent and, for some cases, a second parent
  NodePtr parent;
  SpritePtr sprite;
};

// The same function runs on a tree that was drawn before and on one that never was, so it has to
// work from the tree it gets alone.
struct Change {
  const char* name;
  std::function<void(Tree&)> apply;
};

class CachedSpriteTest : public SheetSceneTest {
 protected:
  // Both levels get a position and the parent an opacity of 200, so the drawn vertices depend on
  // the ancestors as well as on the sprite. The tree joins the scene here and the caller removes
  // its root before building another; otherwise the next draw would hold the vertices of both.
  Tree build() {
    Tree t{make<Node>(), make<Node>(), Sprite::createWithSpriteFrameName("rot.png")};
    t.parent->setPosition(50, 60);
    t.parent->setOpacity(200);
    t.sprite->setPosition(10, 20);
    t.sprite->setRotation(30);
    t.parent->addChild(t.sprite);
    t.root->addChild(t.parent);
    scene->addChild(t.root);
    return t;
  }

  // Draws one frame and joins the vertices of its batches in the order they were submitted.
  // Clearing first keeps an earlier frame's vertices out of the result.
  std::vector<Vertex> draw() {
    renderer.batches.clear();
    renderer.beginFrame();
    harness.frames(1);
    renderer.endFrame();
    std::vector<Vertex> all;
    for (const auto& b : renderer.batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
  }
};

// Compares exactly, with no tolerance, since both sprites are expected to reach their values by
// the same arithmetic. The size check comes first because the loop indexes both vectors by one
// counter; when it fails it leaves this helper only, and the calling test goes on.
void expectSame(const std::vector<Vertex>& got, const std::vector<Vertex>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << "vertex " << i;
    EXPECT_EQ(got[i].y, want[i].y) << "vertex " << i;
    EXPECT_EQ(got[i].u, want[i].u) << "vertex " << i;
    EXPECT_EQ(got[i].v, want[i].v) << "vertex " << i;
    EXPECT_EQ(got[i].color, want[i].color) << "vertex " << i;
  }
}

TEST_F(CachedSpriteTest, EveryChangeShowsAtTheNextDrawAsOnAFreshSprite) {
  const Change changes[] = {
      {"frame", [](Tree& t) { t.sprite->setSpriteFrame("green_trim.png"); }},
      {"flip x", [](Tree& t) { t.sprite->setFlippedX(true); }},
      {"flip y", [](Tree& t) { t.sprite->setFlippedY(true); }},
      {"size", [](Tree& t) { t.sprite->setContentSize({30, 9}); }},
      {"texture rect", [](Tree& t) { t.sprite->setTextureRect({0, 0, 8, 4}); }},
      {"position", [](Tree& t) { t.sprite->setPosition(70, 5); }},
      {"ancestor moves", [](Tree& t) { t.parent->setScale(2.f); }},
      {"own opacity", [](Tree& t) { t.sprite->setOpacity(90); }},
      {"own colour", [](Tree& t) { t.sprite->setColor({10, 200, 30}); }},
      {"ancestor opacity", [](Tree& t) { t.parent->setOpacity(40); }},
      {"ancestor's ancestor colour", [](Tree& t) { t.root->setColor({255, 0, 0}); }},
      {"cascade off", [](Tree& t) { t.sprite->getParent()->setCascadeOpacityEnabled(false); }},
      {"new parent",
       [](Tree& t) {
         // The new parent is blue with opacity 128 where the old one had opacity 200, so the move
         // alters the inherited colour as well as the transform. The tree's own pointer holds the
         // sprite while it has no parent.
         auto other = make<Node>();
         other->setOpacity(128);
         other->setColor({0, 0, 255});
         t.root->addChild(other);
         t.sprite->removeFromParent(false);
         other->addChild(t.sprite);
       }},
  };
  // The unchanged tree gives the vertices that each change must differ from. Without it, a change
  // that had no effect on either sprite would pass as equal.
  Tree plain = build();
  const std::vector<Vertex> before = draw();
  plain.root->removeFromParent();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Tree drawn = build();
    // The vertices are dropped on purpose: this draw gives the sprite something to keep, which the
    // change then has to outdate.
    draw();
    change.apply(drawn);
    const std::vector<Vertex> cached = draw();
    drawn.root->removeFromParent();
    // Here the change comes before the first draw, so nothing kept from an earlier frame can take
    // part in the expected vertices.
    Tree fresh = build();
    change.apply(fresh);
    const std::vector<Vertex> expected = draw();
    fresh.root->removeFromParent();
    expectSame(cached, expected);
    // A different vertex count already counts as a visible change. The size test also has to stand
    // first, because this form of std::equal reads as many elements from the second range as the
    // first one has.
    EXPECT_FALSE(cached.size() == before.size() && std::equal(cached.begin(), cached.end(), before.begin(),
                                                             [](const Vertex& a, const Vertex& b) {
                                                               return a.x == b.x && a.y == b.y && a.u == b.u &&
                                                                      a.v == b.v && a.color == b.color;
                                                             }))
        << "the change shows";
  }
}

TEST_F(CachedSpriteTest, AMeshJoiningQuadsOfItsTextureGetsIndicesForBoth) {
  auto layer = LayerColor::create(Color4B{255, 0, 0, 255}, Size{10, 10});
  auto shape = make<DrawNode>();
  shape->drawPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Color4F{0, 1, 0, 1}, 0.f, Color4F{0, 0, 0, 0});
  auto after = LayerColor::create(Color4B{0, 0, 255, 255}, Size{5, 5});
  scene->addChild(layer);
  scene->addChild(shape);
  scene->addChild(after);
  draw();
  ASSERT_EQ(renderer.batches.size(), 1u);
  const auto& b = renderer.batches[0];
  // Each layer brings four vertices and the four-cornered polygon at least four more.
  ASSERT_GE(b.vertices.size(), 12u);
  const std::vector<std::uint16_t> firstQuad(b.indices.begin(), b.indices.begin() + 6);
  EXPECT_EQ(firstQuad, (std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3}));
  const std::size_t n = b.vertices.size();
  const std::vector<std::uint16_t> lastQuad(b.indices.end() - 6, b.indices.end());
  // The last quad's first vertex. With 12 vertices it is 8, and the last six indices must be 8, 9,
  // 10, 10, 9, 11.
  const auto q = std::uint16_t(n - 4);
  EXPECT_EQ(lastQuad, (std::vector<std::uint16_t>{q, std::uint16_t(q + 1), std::uint16_t(q + 2),
                                                  std::uint16_t(q + 2), std::uint16_t(q + 1), std::uint16_t(q + 3)}));
  // What lies between the two quads belongs to the polygon, so its indices must stay within its
  // own vertices, from 4 up to q - 1. Indices still counted from the polygon's own start would
  // fall below 4. Adding 6 on the left avoids an unsigned subtraction that could wrap.
  for (std::size_t i = 6; i + 6 < b.indices.size(); ++i) {
    EXPECT_GE(b.indices[i], 4u);
    EXPECT_LT(b.indices[i], q);
  }
}

}  // namespace
