/*
 * Draws a string as a row of textured quads, one fixed-size cell per byte, picking each cell by
 * the byte's distance from the start character. Map and text can be set in either order, since
 * both setters recompute the content size from cell size and byte count. Drawing works out the
 * quads afresh on each call and hands them to the renderer together.
 */
#include "engine/render/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/QuadDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas::LabelAtlas() { setAnchorPoint({0.5f, 0.5f}); }

LabelAtlasPtr LabelAtlas::create(std::string_view text, std::string_view charMapFile, int itemWidth,
                                 int itemHeight, char startChar) {
  auto l = make<LabelAtlas>();
  l->setCharMap(charMapFile, itemWidth, itemHeight, startChar);
  l->setString(text);
  return l;
}

// Members change only after both checks pass, so a failed call keeps the previous map. A non-null
// texture_ therefore implies positive cell sizes, which draw() divides by.
bool LabelAtlas::setCharMap(std::string_view charMapFile, int itemWidth, int itemHeight, char startChar) {
  if (itemWidth <= 0 || itemHeight <= 0) {
    log::error("digit atlas " + std::string(charMapFile) + ": cell size must be positive");
    return false;
  }
  TexturePtr tex = textureCache().addImage(charMapFile);
  if (!tex) return false;
  texture_ = std::move(tex);
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startChar;
  updateSize();
  return true;
}

void LabelAtlas::setString(std::string_view text) {
  text_ = std::string(text);
  updateSize();
}

void LabelAtlas::updateSize() {
  setContentSize(Size{float(itemWidth_) * float(text_.size()), float(itemHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world) {
  if (!texture_ || text_.empty()) return;
  const int columns = texture_->getPixelsWide() / itemWidth_;
  const int rows = texture_->getPixelsHigh() / itemHeight_;
  if (columns <= 0 || rows <= 0) return;
  const float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
  const Color4B color = vertexColorOf(*this);
  std::vector<Quad> quads;
  quads.reserve(text_.size());
  for (std::size_t i = 0; i < text_.size(); ++i) {
    // Going through unsigned char keeps bytes above 127 positive. With start '0', '2' gives 50 -
    // 48 = cell 2; in a map 240 pixels wide with 24-pixel cells, u then runs from 0.2 to 0.3.
    const int cell = int(static_cast<unsigned char>(text_[i])) - int(static_cast<unsigned char>(startChar_));
    if (cell < 0 || cell >= columns * rows) continue;
    const float u0 = float((cell % columns) * itemWidth_) / tw;
    const float v0 = float((cell / columns) * itemHeight_) / th;
    const float u1 = u0 + float(itemWidth_) / tw, v1 = v0 + float(itemHeight_) / th;
    const Rect local{float(i) * float(itemWidth_), 0.f, float(itemWidth_), float(itemHeight_)};
    // Texture rows run down while node y runs up, so the bottom-left corner takes v1.
    quads.push_back(makeQuad(world, local, {u0, v1}, {u1, v0}, color));
  }
  renderer.drawQuads(drawStateOf(*this, texture_.get()), quads.data(), quads.size());
}

}  // namespace engine
