#pragma once
// Shared texture pages for label bitmaps, so that labels batch with each
// other (and with anything else drawn from the same page and program).
//
// A page is kWidth pixels wide and grows in height (doubling, up to
// kMaxHeight) before a new page is opened. Each bitmap gets a place with a
// one-pixel border that repeats its edge pixels, so filtering at its edges
// reads what it would read from a texture of its own. A place is given back
// when its slot dies; a page with no places left is closed.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine::text {

class TextPages;

class PageSlot {
 public:
  ~PageSlot();
  PageSlot(const PageSlot&) = delete;
  PageSlot& operator=(const PageSlot&) = delete;

  // The page's texture (replaced when the page grows: ask at each draw).
  const TexturePtr& texture() const;
  // Texture coordinates of the bitmap's top-left and bottom-right corners.
  Vec2 uvTopLeft() const;
  Vec2 uvBottomRight() const;
  // The bitmap's pixels in the page (x, y from the top-left).
  int x() const { return place_.x + 1; }
  int y() const { return place_.y + 1; }
  int width() const { return width_; }
  int height() const { return height_; }

  // A rectangle of a page (x, y from the top-left).
  struct Place {
    int x, y, width, height;
  };

 private:
  friend class TextPages;
  struct Page;
  PageSlot(std::shared_ptr<Page> page, Place place, int w, int h)
      : page_(std::move(page)), place_(place), width_(w), height_(h) {}
  std::shared_ptr<Page> page_;
  Place place_;  // what the slot holds, border included
  int width_, height_;  // the bitmap
};
using PageSlotPtr = std::shared_ptr<PageSlot>;

class TextPages {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kFirstHeight = 64;
  static constexpr int kMaxHeight = 1024;

  explicit TextPages(int width = kWidth, int firstHeight = kFirstHeight, int maxHeight = kMaxHeight);
  ~TextPages();
  TextPages(const TextPages&) = delete;
  TextPages& operator=(const TextPages&) = delete;

  // Copies a premultiplied bitmap onto a page; null for an empty bitmap or
  // one too large for a page (it then needs a texture of its own).
  // `beforeGrowing` runs before a page's texture is replaced by a taller one
  // (a renderer flushes there what it batched with the old one).
  PageSlotPtr place(const Image& bitmap, const std::function<void()>& beforeGrowing = {});
  // Open pages.
  std::size_t pageCount() const;

 private:
  friend class PageSlot;
  int width_, firstHeight_, maxHeight_;
  std::vector<std::shared_ptr<PageSlot::Page>> pages_;
};

// The pages every label shares.
TextPages& sharedTextPages();
// A 1x1 stand-in for the shared pages' texture, for backends that draw
// nothing (labels keep batching as on a GPU without rasterising).
const TexturePtr& textPageStandIn();

}  // namespace engine::text
