// Label bitmaps on shared pages: where they go, what their border holds,
// growing, full pages, places given back, and labels drawing from them.
#include <gtest/gtest.h>

#include "engine/render/Label.h"
#include "engine/render/text/TextPages.h"
#include "tests/engine/render/RecordingRenderer.h"

using namespace engine;
using engine::text::PageSlotPtr;
using engine::text::TextPages;

namespace {

// w x h pixels, each with its own colour (x, y, 7, 255).
Image numbered(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, {std::uint8_t(x), std::uint8_t(y), 7, 255});
  return img;
}

Color4B pagePixel(const PageSlotPtr& slot, int x, int y) {
  const Texture& t = *slot->texture();
  const std::uint8_t* p = &t.pixels()[(std::size_t(y) * t.getPixelsWide() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(TextPages, ABitmapLandsWithABorderRepeatingItsEdges) {
  TextPages pages(64, 16, 64);
  const Image bitmap = numbered(5, 3);
  PageSlotPtr slot = pages.place(bitmap);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->width(), 5);
  EXPECT_EQ(slot->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pagePixel(slot, slot->x() + x, slot->y() + y), bitmap.pixel(x, y));
  // Border: the nearest edge pixel, corners included.
  EXPECT_EQ(pagePixel(slot, slot->x() - 1, slot->y() - 1), bitmap.pixel(0, 0));
  EXPECT_EQ(pagePixel(slot, slot->x() + 5, slot->y() + 1), bitmap.pixel(4, 1));
  EXPECT_EQ(pagePixel(slot, slot->x() + 2, slot->y() + 3), bitmap.pixel(2, 2));
  EXPECT_EQ(pagePixel(slot, slot->x() + 5, slot->y() + 3), bitmap.pixel(4, 2));
  // Texture coordinates span exactly the bitmap.
  const float w = float(slot->texture()->getPixelsWide()), h = float(slot->texture()->getPixelsHigh());
  EXPECT_FLOAT_EQ(slot->uvTopLeft().x, float(slot->x()) / w);
  EXPECT_FLOAT_EQ(slot->uvTopLeft().y, float(slot->y()) / h);
  EXPECT_FLOAT_EQ(slot->uvBottomRight().x, float(slot->x() + 5) / w);
  EXPECT_FLOAT_EQ(slot->uvBottomRight().y, float(slot->y() + 3) / h);
}

TEST(TextPages, APageGrowsInHeightThenAFullOneOpensAnother) {
  TextPages pages(32, 8, 32);
  PageSlotPtr first = pages.place(numbered(20, 6));
  ASSERT_TRUE(first);
  const int x = first->x(), y = first->y();
  EXPECT_EQ(first->texture()->getPixelsHigh(), 8);
  PageSlotPtr second = pages.place(numbered(20, 6));  // no room beside: the page doubles
  ASSERT_TRUE(second);
  EXPECT_EQ(second->texture(), first->texture());
  EXPECT_EQ(first->texture()->getPixelsHigh(), 16);
  // The first bitmap kept its place and pixels, its coordinates follow the new height.
  EXPECT_EQ(first->x(), x);
  EXPECT_EQ(first->y(), y);
  EXPECT_EQ(pagePixel(first, x + 3, y + 2), (Color4B{3, 2, 7, 255}));
  EXPECT_FLOAT_EQ(first->uvBottomRight().y, float(y + 6) / 16.f);
  std::vector<PageSlotPtr> more;
  for (int i = 0; i < 2; ++i) more.push_back(pages.place(numbered(20, 6)));
  EXPECT_EQ(first->texture()->getPixelsHigh(), 32);
  EXPECT_EQ(pages.pageCount(), 1u);
  more.push_back(pages.place(numbered(20, 6)));  // 32 px tall holds four rows of 8
  ASSERT_TRUE(more.back());
  EXPECT_EQ(pages.pageCount(), 2u);
  EXPECT_NE(more.back()->texture(), first->texture());
  EXPECT_EQ(pagePixel(more.back(), more.back()->x() + 1, more.back()->y() + 5), (Color4B{1, 5, 7, 255}));
}

TEST(TextPages, PlacesAreGivenBackAndAnEmptyPageCloses) {
  TextPages pages(32, 32, 32);
  PageSlotPtr a = pages.place(numbered(28, 10));
  PageSlotPtr b = pages.place(numbered(28, 10));
  ASSERT_TRUE(a && b);
  const int ax = a->x(), ay = a->y();
  a.reset();
  PageSlotPtr c = pages.place(numbered(26, 9));  // fits where a was
  ASSERT_TRUE(c);
  EXPECT_EQ(c->x(), ax);
  EXPECT_EQ(c->y(), ay);
  EXPECT_EQ(pagePixel(c, c->x() + 25, c->y() + 8), (Color4B{25, 8, 7, 255}));
  b.reset();
  c.reset();
  EXPECT_EQ(pages.pageCount(), 0u);
}

TEST(TextPages, NothingOrTooLargeGetsNoPlace) {
  TextPages pages(32, 8, 32);
  EXPECT_FALSE(pages.place(Image{}));
  EXPECT_FALSE(pages.place(numbered(31, 4)));  // with its border wider than a page
  EXPECT_FALSE(pages.place(numbered(4, 31)));
  EXPECT_TRUE(pages.place(numbered(30, 30)));
}

TEST(TextPages, WritesReportTheRectangleTheBackendMustUpdate) {
  TextPages pages(64, 64, 64);
  PageSlotPtr a = pages.place(numbered(10, 4));
  PageSlotPtr b = pages.place(numbered(6, 4));
  Texture& page = *a->texture();
  const Texture::Changed changed = page.takeChanged();
  EXPECT_EQ(changed.x, a->x() - 1);
  EXPECT_EQ(changed.y, a->y() - 1);
  EXPECT_EQ(changed.width, 10 + 2 + 6 + 2);  // side by side, borders included
  EXPECT_EQ(changed.height, 6);
  EXPECT_EQ(page.takeChanged().width, 0);
}

// Rasterises labels as a GPU backend would, and keeps the batches.
class RasterisingRenderer : public testing_support::RecordingRenderer {
 public:
  bool isNull() const override { return false; }
};

TEST(TextPages, LabelsDrawFromASharedPageInOneBatch) {
  RasterisingRenderer r;
  auto a = Label::createWithSystemFont("一 yī", 20);
  auto b = Label::createWithSystemFont("二 èr", 20);
  // Wider than a page: a texture of its own.
  auto wide = Label::createWithSystemFont(std::string(120, 'W'), 40);
  r.beginFrame();
  for (auto& l : {a, b, wide}) l->visit(&r, AffineTransform::identity(), 0);
  r.endFrame();
  ASSERT_EQ(r.batches.size(), 1u);
  ASSERT_EQ(r.batches[0].textures.size(), 2u);
  const Texture* page = r.batches[0].textures[0];
  EXPECT_EQ(page->getPixelsWide(), TextPages::kWidth);
  ASSERT_EQ(r.batches[0].vertices.size(), 12u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(r.batches[0].textureOf(i), page);
  EXPECT_GT(r.batches[0].textureOf(8)->getPixelsWide(), TextPages::kWidth);
  // A label's quad shows its own bitmap: same size as renderTexture's.
  const TexturePtr own = a->renderTexture(1.f);
  const auto& v = r.batches[0].vertices;
  EXPECT_NEAR((v[1].u - v[0].u) * float(page->getPixelsWide()), float(own->getPixelsWide()), 1e-3);
  EXPECT_NEAR((v[0].v - v[2].v) * float(page->getPixelsHigh()), float(own->getPixelsHigh()), 1e-3);
  // Its bitmap's pixels are on the page where the quad points.
  const int x0 = int(std::lround(v[2].u * float(page->getPixelsWide())));
  const int y0 = int(std::lround(v[2].v * float(page->getPixelsHigh())));
  for (int y = 0; y < own->getPixelsHigh(); ++y)
    for (int x = 0; x < own->getPixelsWide(); ++x)
      ASSERT_EQ(page->pixels()[(std::size_t(y0 + y) * page->getPixelsWide() + x0 + x) * 4 + 3],
                own->pixels()[(std::size_t(y) * own->getPixelsWide() + x) * 4 + 3])
          << x << "," << y;
  // New text, new place; the batch still holds both labels.
  b->setString("三 sān");
  r.batches.clear();
  r.beginFrame();
  a->visit(&r, AffineTransform::identity(), 0);
  b->visit(&r, AffineTransform::identity(), 0);
  r.endFrame();
  ASSERT_EQ(r.batches.size(), 1u);
  EXPECT_EQ(r.batches[0].vertices.size(), 8u);
}

}  // namespace
