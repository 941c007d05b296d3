/*
 * Packs label bitmaps into shared textures. TextPages::place looks through the open pages for
 * room, lets a page grow before it tries the next, and opens a new page last. The PageSlot it
 * returns shares ownership of its page and gives its place back when it dies, and the last slot to
 * go takes the page out of the list.
 */
#include "engine/render/text/TextPages.h"

#include <algorithm>
#include <cstring>

namespace engine::text {

namespace {

using Place = PageSlot::Place;

// The bitmap inside a border that repeats its edge pixels.
Image withBorder(const Image& bitmap) {
  Image out;
  out.width = bitmap.width + 2;
  out.height = bitmap.height + 2;
  out.rgba.resize(std::size_t(out.width) * out.height * 4);
  const std::size_t row = std::size_t(bitmap.width) * 4;
  for (int y = 0; y < out.height; ++y) {
    // For a bitmap of 3 rows, the 5 output rows read source rows 0, 0, 1, 2, 2. The bitmap must
    // not be empty, which place() checks first.
    const int sy = std::clamp(y - 1, 0, bitmap.height - 1);
    const std::uint8_t* src = &bitmap.rgba[std::size_t(sy) * row];
    std::uint8_t* dst = &out.rgba[std::size_t(y) * out.width * 4];
    std::memcpy(dst, src, 4);
    std::memcpy(dst + 4, src, row);
    std::memcpy(dst + 4 + row, src + row - 4, 4);
  }
  return out;
}

}  // namespace

struct PageSlot::Page {
  TextPages* owner = nullptr;  // null once the pages are gone
  TexturePtr texture;
  int width = 0, height = 0;
  struct Shelf {
    int y, height, used;
  };
  std::vector<Shelf> shelves;
  int shelvesHeight = 0;
  std::vector<Place> freed;
  int live = 0;

  Page(int w, int h) : width(w), height(h) { texture = blank(w, h); }

  static TexturePtr blank(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(std::size_t(w) * h * 4, 0);
    return Texture::fromPremultiplied(std::move(img));
  }

  // A place of w x h in the current height, or none.
  std::optional<Place> fit(int w, int h) {
    // A freed place that is not much larger.
    auto best = freed.end();
    // The smallest freed place that fits wins, if its area is at most twice the request: 20 x 10
    // accepts up to 400 pixels. It is handed over whole, so no remainder is lost when it is freed
    // again.
    for (auto it = freed.begin(); it != freed.end(); ++it)
      if (it->width >= w && it->height >= h && it->width * it->height <= 2 * w * h &&
          (best == freed.end() || it->width * it->height < best->width * best->height))
        best = it;
    if (best != freed.end()) {
      const Place p = *best;
      freed.erase(best);
      return p;
    }
    // A shelf may be somewhat taller than needed: for h = 20, heights 20 to 32 qualify. The place
    // takes the full shelf height, so a taller bitmap can reuse it later.
    for (Shelf& shelf : shelves)
      if (shelf.height >= h && shelf.height <= h + h / 2 + 2 && shelf.used + w <= width) {
        Place p{shelf.used, shelf.y, w, shelf.height};
        shelf.used += w;
        return p;
      }
    if (shelvesHeight + h <= height && w <= width) {
      shelves.push_back({shelvesHeight, h, w});
      shelvesHeight += h;
      return Place{0, shelves.back().y, w, h};
    }
    return std::nullopt;
  }

  // Doubles the height (up to `maxHeight`).
  void grow(int maxHeight) {
    const int newHeight = std::min(maxHeight, height * 2);
    TexturePtr bigger = blank(width, newHeight);
    // The width stays the same, so the old pixels are exactly the first rows of the taller page
    // and every place keeps its x and y.
    std::memcpy(const_cast<std::uint8_t*>(bigger->pixels().data()), texture->pixels().data(),
                texture->pixels().size());
    texture = std::move(bigger);
    height = newHeight;
  }
};

PageSlot::~PageSlot() {
  // The slot's own page_ keeps the page alive through the erase below. When TextPages has died
  // first, owner is null and the page simply goes with its last slot.
  page_->freed.push_back(place_);
  if (--page_->live == 0 && page_->owner) {
    auto& pages = page_->owner->pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), page_), pages.end());
  }
}

const TexturePtr& PageSlot::texture() const { return page_->texture; }

Vec2 PageSlot::uvTopLeft() const {
  // The divisor is the current page size, so growth changes the result: y = 32 gives 0.5 on a page
  // 64 high and 0.25 once it is 128.
  return {float(x()) / float(page_->width), float(y()) / float(page_->height)};
}

Vec2 PageSlot::uvBottomRight() const {
  return {float(x() + width()) / float(page_->width), float(y() + height()) / float(page_->height)};
}

TextPages::TextPages(int width, int firstHeight, int maxHeight)
    : width_(width), firstHeight_(firstHeight), maxHeight_(maxHeight) {}

TextPages::~TextPages() {
  for (auto& page : pages_) page->owner = nullptr;
}

PageSlotPtr TextPages::place(const Image& bitmap, const std::function<void()>& beforeGrowing) {
  if (bitmap.empty()) return nullptr;
  const int w = bitmap.width + 2, h = bitmap.height + 2;
  if (w > width_ || h > maxHeight_) return nullptr;
  std::shared_ptr<PageSlot::Page> page;
  std::optional<Place> where;
  for (auto& p : pages_) {
    // One bitmap may take several doublings, and beforeGrowing runs ahead of each.
    while (!(where = p->fit(w, h)) && p->height < maxHeight_) {
      if (beforeGrowing) beforeGrowing();
      p->grow(maxHeight_);
    }
    if (where) {
      page = p;
      break;
    }
  }
  if (!page) {
    // Starting from 64, a bitmap that needs 100 rows gets a page of 128.
    int height = firstHeight_;
    while (height < h) height *= 2;
    page = std::make_shared<PageSlot::Page>(width_, std::min(height, maxHeight_));
    page->owner = this;
    pages_.push_back(page);
    where = page->fit(w, h);
    if (!where) return nullptr;
  }
  page->texture->writePixels(withBorder(bitmap), where->x, where->y);
  // Counted only once the place is certain; the slot's destructor takes it off again.
  ++page->live;
  return PageSlotPtr(new PageSlot(page, *where, bitmap.width, bitmap.height));
}

std::size_t TextPages::pageCount() const { return pages_.size(); }

TextPages& sharedTextPages() {
  static TextPages pages;
  return pages;
}

const TexturePtr& textPageStandIn() {
  static const TexturePtr standIn = Texture::forRenderTarget(1, 1);
  return standIn;
}

}  // namespace engine::text
