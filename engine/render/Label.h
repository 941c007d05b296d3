#pragma once
// Text drawn with a TrueType font (SDL_ttf), Chinese and tone-marked pinyin
// included.
//
//   auto l = Label::createWithTTF("你好 nǐ hǎo", "fonts/round.ttf", 36);
//   l->setTextColor({255, 200, 0, 255});
//   l->enableOutline({0, 0, 0, 255}, 2);
//   l->setDimensions(400, 0);           // wrap at 400 px (CJK per character)
//   l->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
//
// Font names resolve through the search paths (with ".ttf" / ".ttc" / ".otf"
// tried too), then as a system family through fontconfig, then to the
// system's Chinese font. Sizes are design pixels; the text is rasterised at
// the screen's pixel scale when drawn, so it stays sharp.
//
// The content size is the dimensions when set (a zero height grows with the
// text), else the size of the laid-out text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

namespace text {
class PageSlot;
}

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label;
using LabelPtr = std::shared_ptr<Label>;

class Label : public Node {
 public:
  Label();
  ~Label() override;
  static LabelPtr createWithTTF(std::string_view text, std::string_view font, float fontSize,
                                Size dimensions = {},
                                TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
  // The system's Chinese font.
  static LabelPtr createWithSystemFont(std::string_view text, float fontSize);

  std::string_view className() const override { return "Label"; }

  void setString(std::string_view text);
  const std::string& getString() const { return text_; }
  void setFont(std::string_view font);
  const std::string& getFont() const { return font_; }
  // The file the font name resolved to (empty: none found).
  const std::string& getFontPath() const;
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }

  void setTextColor(Color4B c);
  Color4B getTextColor() const { return textColor_; }
  void enableOutline(Color4B color, int width = 1);
  void enableShadow(Color4B color = {0, 0, 0, 128}, Size offset = {2.f, -2.f});
  void disableEffects();
  bool hasOutline() const { return outlineWidth_ > 0; }
  bool hasShadow() const { return shadow_; }

  void setAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Top);
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  // Width 0: no wrapping; height 0: as tall as the text.
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  // Extra pixels between lines.
  void setLineSpacing(float spacing);

  // Lines after wrapping.
  const std::vector<std::string>& getLines() const;
  std::size_t getStringNumLines() const { return getLines().size(); }

  void setContentSize(Size s) override;
  void draw(Renderer& renderer, const AffineTransform& world) override;

  // The rasterised text as a texture of its own (built on demand at
  // `pixelScale`); null for empty text. Drawing does not use it: labels draw
  // from the shared text pages (TextPages.h).
  TexturePtr renderTexture(float pixelScale);

 private:
  struct Layout;
  void markDirty();
  void layOut() const;
  int effectPadding() const;
  // Premultiplied text pixels at `pixelScale` (empty for no text).
  Image rasterise(float pixelScale) const;
  void forgetBitmap();

  std::string text_;
  std::string font_;
  float fontSize_ = 24.f;
  Color4B textColor_{255, 255, 255, 255};
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 128};
  Size shadowOffset_{2.f, -2.f};
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;
  Size dimensions_;
  float lineSpacing_ = 0.f;

  mutable std::unique_ptr<Layout> layout_;
  TexturePtr texture_;  // renderTexture()'s, or the drawn bitmap when too large for a page
  float textureScale_ = 0.f;
  std::shared_ptr<text::PageSlot> slot_;
  float slotScale_ = 0.f;
  bool settingSize_ = false;
};

// The font file a name stands for (see Label); empty when nothing is found.
std::string resolveFontPath(std::string_view font);
// The system font for Chinese text, found with fontconfig (cached).
const std::string& systemChineseFontPath();

}  // namespace engine
