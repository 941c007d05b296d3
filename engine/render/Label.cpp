/*
 * Lays text out in lines, draws it into a bitmap with SDL_ttf and shows that bitmap as one quad.
 * Setters that affect size call markDirty(), which lays out again and updates the content size;
 * those that affect looks alone just drop the bitmap. The bitmap is made on demand in draw() at
 * the renderer's scale, and goes on a shared page or, if too large, into its own texture. Layout
 * works in label units and rasterising in pixels, with the line breaks carried over from the first
 * to the second.
 */
#include "engine/render/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/QuadDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontCache.h"
#include "engine/render/text/FontFallback.h"
#include "engine/render/text/TextPages.h"
#include "engine/render/text/TextWrap.h"

namespace engine {

// What the last layOut() found. Without a font, fontOk is false and the lines are empty, which
// draw() and rasterise() check before doing any work.
struct Label::Layout {
  std::string fontPath;
  bool fontOk = false;
  std::vector<std::string> lines;
  float lineHeight = 0.f;
  Size textSize;  // lines and outline, without dimensions
};

namespace {

float measureRun(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  // A missing font, an empty run or a measuring error counts as no width, so the rest of the line
  // is still measured.
  if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.f;
  return float(w);
}

// Width of text drawn with `primary` (and fallback fonts where it cannot draw).
float measure(const std::string& primary, int pixelSize, std::string_view s) {
  float w = 0.f;
  for (const text::TextRun& run : text::splitRuns(s, primary)) w += measureRun(text::openFont(run.fontPath, pixelSize), run.text);
  return w;
}

// Draws a glyph surface's coverage in `color` over a premultiplied canvas.
void blendCoverage(Image& canvas, SDL_Surface* glyphs, Color4B color, int left, int top) {
  if (!glyphs) return;
  // Pixels are read below as 32-bit ARGB. Another format is converted into a new surface, which is
  // freed at the end; the given surface stays the caller's.
  SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyphs
                          : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    int cy = top + y;
    if (cy < 0 || cy >= canvas.height) continue;
    // Rows are stepped by pitch, not by width, because a surface may pad them.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             std::size_t(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      int cx = left + x;
      if (cx < 0 || cx >= canvas.width) continue;
      // The top byte of ARGB is alpha. Glyphs are rendered in white, so alpha alone says how much
      // of the pixel is covered.
      unsigned coverage = row[x] >> 24;
      if (coverage == 0) continue;
      unsigned a = mulChannel(std::uint8_t(coverage), color.a);
      std::uint8_t* d = &canvas.rgba[(std::size_t(cy) * canvas.width + cx) * 4];
      const unsigned src[3] = {mulChannel(color.r, std::uint8_t(a)), mulChannel(color.g, std::uint8_t(a)),
                               mulChannel(color.b, std::uint8_t(a))};
      // Premultiplied source-over: the new colour plus what shows through of the old. White at
      // coverage 128 over opaque black gives 128, and the alpha stays 128 + 127 = 255.
      for (int k = 0; k < 3; ++k) d[k] = std::uint8_t(src[k] + mulChannel(d[k], std::uint8_t(255 - a)));
      d[3] = std::uint8_t(a + mulChannel(d[3], std::uint8_t(255 - a)));
    }
  }
  SDL_UnlockSurface(argb);
  if (argb != glyphs) SDL_FreeSurface(argb);
}

// A box of 100 holding 60 gives 0, 20 or 40. Text larger than its box gives a negative offset and
// sticks out on both sides when centred.
float alignOffset(float box, float used, int mode /*0 start, 1 centre, 2 end*/) {
  if (mode == 1) return (box - used) * 0.5f;
  if (mode == 2) return box - used;
  return 0.f;
}

}  // namespace

Label::Label() : layout_(std::make_unique<Layout>()) { setAnchorPoint({0.5f, 0.5f}); }
Label::~Label() = default;

LabelPtr Label::createWithTTF(std::string_view text, std::string_view font, float fontSize,
                              Size dimensions, TextHAlignment h, TextVAlignment v) {
  auto l = make<Label>();
  l->text_ = std::string(text);
  l->font_ = std::string(font);
  l->fontSize_ = fontSize;
  l->dimensions_ = dimensions;
  l->hAlign_ = h;
  l->vAlign_ = v;
  // The fields are set directly above, so the text is laid out once here instead of once per
  // setter.
  l->markDirty();
  return l;
}

LabelPtr Label::createWithSystemFont(std::string_view text, float fontSize) {
  return createWithTTF(text, "", fontSize);
}

void Label::setString(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  markDirty();
}

void Label::setFont(std::string_view font) {
  font_ = std::string(font);
  markDirty();
}

const std::string& Label::getFontPath() const { return layout_->fontPath; }

void Label::setFontSize(float size) {
  fontSize_ = size;
  markDirty();
}

void Label::setTextColor(Color4B c) {
  if (c == textColor_) return;
  textColor_ = c;
  // Colour does not change any measure, so the layout stays and the bitmap alone is redrawn.
  forgetBitmap();
}

void Label::enableOutline(Color4B color, int width) {
  outlineColor_ = color;
  outlineWidth_ = std::max(0, width);
  // The outline takes room from the wrap width and adds to the text size, so this needs a full
  // layout.
  markDirty();
}

void Label::enableShadow(Color4B color, Size offset) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  markDirty();
}

void Label::disableEffects() {
  outlineWidth_ = 0;
  shadow_ = false;
  markDirty();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlign_ = h;
  vAlign_ = v;
  // Alignment shifts lines inside a box whose size and line breaks stay the same.
  forgetBitmap();
}

void Label::setDimensions(float width, float height) {
  // 0 means no fixed size on that axis, so the text decides; negative values are treated as 0.
  dimensions_ = Size{std::max(0.f, width), std::max(0.f, height)};
  markDirty();
}

void Label::setLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  markDirty();
}

const std::vector<std::string>& Label::getLines() const { return layout_->lines; }

void Label::setContentSize(Size s) {
  // markDirty() raises this flag while it stores the computed size. Such a call must go straight
  // to the node, since treating it as a new box would start another layout.
  if (settingSize_) {
    Node::setContentSize(s);
    return;
  }
  // From outside: the size becomes the label's box.
  setDimensions(s.width, s.height);
}

// Room around the content box for outline and shadow, the same on all four sides. An outline of 2
// with a shadow offset of (3, -5) gives 7. rasterise() and draw() both use it and have to agree,
// or the bitmap would be stretched on its quad.
int Label::effectPadding() const {
  int pad = outlineWidth_;
  if (shadow_) pad += int(std::ceil(std::max(std::abs(shadowOffset_.width), std::abs(shadowOffset_.height))));
  return pad;
}

void Label::markDirty() {
  forgetBitmap();
  // Layout runs before the size is read, because it fills textSize. A box dimension above 0 then
  // replaces the measured one on its axis.
  layOut();
  Size size = layout_->textSize;
  if (dimensions_.width > 0.f) size.width = dimensions_.width;
  if (dimensions_.height > 0.f) size.height = dimensions_.height;
  settingSize_ = true;
  Node::setContentSize(size);
  settingSize_ = false;
}

// Measures at the label's own size, independent of the screen's scale, so lines do not break
// differently when the view is zoomed. It is const but writes through the layout_ pointer.
void Label::layOut() const {
  Layout& l = *layout_;
  l.fontPath = resolveFontPath(font_);
  TTF_Font* font = text::openFont(l.fontPath, std::max(1, int(std::lround(fontSize_))));
  l.fontOk = font != nullptr;
  l.lines.clear();
  l.textSize = {};
  if (!font) return;
  const int pixelSize = std::max(1, int(std::lround(fontSize_)));
  const std::string& path = l.fontPath;
  auto width = [&path, pixelSize](std::string_view s) { return measure(path, pixelSize, s); };
  const float wrapWidth = dimensions_.width > 0.f ? dimensions_.width - 2.f * outlineWidth_ : 0.f;
  // A box 200 wide with an outline of 3 wraps at 194. When the outline uses up the whole box, 1 is
  // passed instead of 0, because 0 is what a label without a width passes.
  l.lines = text::wrapText(text_, wrapWidth > 0.f ? wrapWidth : (dimensions_.width > 0.f ? 1.f : 0.f), width);
  l.lineHeight = float(TTF_FontLineSkip(font)) + lineSpacing_;
  float widest = 0.f;
  for (const std::string& line : l.lines) widest = std::max(widest, width(line));
  // An empty string ends with no lines and no size, whatever the wrapping returned for it.
  if (text_.empty()) l.lines.clear();
  // The outline counts on both sides: three lines of height 20 with an outline of 2 are 64 high.
  l.textSize = text_.empty() ? Size{}
                             : Size{widest + 2.f * outlineWidth_,
                                    l.lineHeight * float(l.lines.size()) + 2.f * outlineWidth_};
}

TexturePtr Label::renderTexture(float pixelScale) {
  // A texture already made for this scale is returned again; another scale rasterises anew.
  if (texture_ && textureScale_ == pixelScale) return texture_;
  Image canvas = rasterise(pixelScale);
  if (canvas.empty()) return nullptr;
  texture_ = Texture::fromPremultiplied(std::move(canvas));
  textureScale_ = pixelScale;
  return texture_;
}

// Draws the laid-out lines at pixelScale into a transparent premultiplied canvas. Glyphs are
// rendered at the scaled font size instead of being enlarged, which keeps them sharp. The result
// is empty when there is nothing to draw or the font does not open.
Image Label::rasterise(float pixelScale) const {
  const Layout& l = *layout_;
  if (!l.fontOk || l.lines.empty() || getContentSize().empty()) return {};
  const float s = pixelScale;
  const int pixelSize = std::max(1, int(std::lround(fontSize_ * s)));
  TTF_Font* font = text::openFont(l.fontPath, pixelSize);
  if (!font) return {};
  // An outline keeps at least one pixel: width 1 at scale 0.25 would round to 0 and vanish.
  const int outline = outlineWidth_ > 0 ? std::max(1, int(std::lround(outlineWidth_ * s))) : 0;

  const Size content = getContentSize();
  const float margin = float(effectPadding());
  Image canvas;
  // Rounded up so that the last column is not cut: content 100 with a margin of 2 at scale 1.5
  // takes 156 pixels.
  canvas.width = std::max(1, int(std::ceil((content.width + 2 * margin) * s)));
  canvas.height = std::max(1, int(std::ceil((content.height + 2 * margin) * s)));
  canvas.rgba.assign(std::size_t(canvas.width) * canvas.height * 4, 0);

  // The line height comes from the font at its scaled size, since a font's metrics do not grow
  // exactly in proportion.
  const float lineH = float(TTF_FontLineSkip(font)) + lineSpacing_ * s;
  const float boxW = (content.width - 2.f * outlineWidth_) * s;
  const float boxH = (content.height - 2.f * outlineWidth_) * s;
  const float blockH = lineH * float(l.lines.size());
  // The text box starts inside both the padding and the outline. The whole block of lines is then
  // placed in it by the vertical alignment.
  const float top0 = (margin + outlineWidth_) * s +
                     alignOffset(boxH, blockH, vAlign_ == TextVAlignment::Top ? 0 : vAlign_ == TextVAlignment::Center ? 1 : 2);
  const int hMode = hAlign_ == TextHAlignment::Left ? 0 : hAlign_ == TextHAlignment::Center ? 1 : 2;
  const SDL_Color white{255, 255, 255, 255};

  struct Pass {
    int dx, dy;
    bool shadow;
  };
  std::vector<Pass> passes;
  // The shadow pass comes first so that the text covers it. Height is negated because node y goes
  // up while canvas rows go down: a height of -2 at scale 1 moves the shadow 2 rows down.
  if (shadow_) passes.push_back({int(std::lround(shadowOffset_.width * s)), int(std::lround(-shadowOffset_.height * s)), true});
  passes.push_back({0, 0, false});
  for (const Pass& pass : passes) {
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      const std::string& line = l.lines[i];
      if (line.empty()) continue;
      const float width = measure(l.fontPath, pixelSize, line);
      // Widths are measured again at the pixel size, so alignment fits the glyphs really drawn.
      // Rounding starts the line on a whole pixel.
      float x = std::round((margin + outlineWidth_) * s + alignOffset(boxW, width, hMode)) + float(pass.dx);
      const int lineTop = int(std::lround(top0 + lineH * float(i))) + pass.dy;
      for (const text::TextRun& run : text::splitRuns(line, l.fontPath)) {
        TTF_Font* runFont = text::openFont(run.fontPath, pixelSize);
        if (!runFont) continue;
        // Baselines line up across fonts.
        const int y = lineTop + TTF_FontAscent(font) - TTF_FontAscent(runFont);
        const int left = int(x);
        if (outline > 0) {
          // The outlined glyph reaches outline pixels further on each side, so it is drawn that
          // much to the left and higher. It goes under the fill, which leaves just the rim
          // visible.
          if (TTF_Font* o = text::openFont(run.fontPath, pixelSize, outline)) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(o, run.text.c_str(), white);
            blendCoverage(canvas, glyphs, pass.shadow ? shadowColor_ : outlineColor_, left - outline, y - outline);
            SDL_FreeSurface(glyphs);
          }
        }
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(runFont, run.text.c_str(), white);
        blendCoverage(canvas, glyphs, pass.shadow ? shadowColor_ : textColor_, left, y);
        SDL_FreeSurface(glyphs);
        // The next run starts where this one ends, measured with the font it was drawn in.
        x += measureRun(runFont, run.text);
      }
    }
  }
  return canvas;
}

// Drops the page slot and the label's own texture together, so the next draw() finds neither and
// rasterises again.
void Label::forgetBitmap() {
  texture_.reset();
  slot_.reset();
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
  if (!layout_->fontOk || layout_->lines.empty() || getContentSize().empty()) return;
  renderer.countLabel();
  const Size content = getContentSize();
  const float margin = float(effectPadding());
  // The quad is larger than the content by the padding, matching the canvas, so outline and shadow
  // fall outside the content box without moving the text.
  const Rect local{-margin, -margin, content.width + 2 * margin, content.height + 2 * margin};
  const Color4B color = vertexColorOf(*this);
  if (renderer.isNull()) {
    // Nothing to show: the pages' stand-in keeps batching (and the counts) as on a GPU.
    renderer.drawQuad(drawStateOf(*this, text::textPageStandIn().get()),
                      makeQuad(world, local, {0.f, 1.f}, {1.f, 0.f}, color));
    return;
  }
  // The scale moves in quarter steps from 0.25 to 4, so small zoom changes reuse the bitmap: 1.1
  // gives 1.0 and 1.13 gives 1.25.
  const float scale = std::clamp(std::round(renderer.pixelScale() * 4.f) / 4.f, 0.25f, 4.f);
  // A bitmap made for another scale is dropped here and rebuilt just below.
  if ((slot_ || texture_) && slotScale_ != scale) forgetBitmap();
  if (!slot_ && !texture_) {
    Image bitmap = rasterise(scale);
    if (bitmap.empty()) return;
    slotScale_ = scale;
    // A page that grows gets a new texture: what is batched so far goes out
    // with the one it names.
    slot_ = text::sharedTextPages().place(bitmap, [&renderer] { renderer.flush(); });
    // Too large for a page: a texture of its own.
    if (!slot_) texture_ = Texture::fromPremultiplied(std::move(bitmap));
    textureScale_ = scale;
  }
  if (slot_) {
    // Canvas rows start at the top, so the quad's lower left corner takes the left u with the
    // bottom v, and its upper right corner the right u with the top v.
    const Vec2 tl = slot_->uvTopLeft(), br = slot_->uvBottomRight();
    renderer.drawQuad(drawStateOf(*this, slot_->texture().get()),
                      makeQuad(world, local, {tl.x, br.y}, {br.x, tl.y}, color));
  } else {
    renderer.drawQuad(drawStateOf(*this, texture_.get()), makeQuad(world, local, {0.f, 1.f}, {1.f, 0.f}, color));
  }
}

}  // namespace engine
