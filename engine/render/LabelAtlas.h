#pragma once
// Text drawn from a character map: an image of equal cells in row order, the
// first cell showing `startChar`, the next startChar + 1, and so on (score
// digits: "0123456789" in one row).
//
//   auto score = LabelAtlas::create("120", "ui/digits.png", 24, 32, '0');
//
// Characters outside the map are skipped but keep their cell's width.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class LabelAtlas;
using LabelAtlasPtr = std::shared_ptr<LabelAtlas>;

class LabelAtlas : public Node {
 public:
  LabelAtlas();
  static LabelAtlasPtr create(std::string_view text, std::string_view charMapFile, int itemWidth,
                              int itemHeight, char startChar);
  std::string_view className() const override { return "LabelAtlas"; }

  // False after logging when the image is missing.
  bool setCharMap(std::string_view charMapFile, int itemWidth, int itemHeight, char startChar);
  void setString(std::string_view text);
  const std::string& getString() const { return text_; }
  const TexturePtr& getTexture() const { return texture_; }

  void draw(Renderer& renderer, const AffineTransform& world) override;

 private:
  void updateSize();
  std::string text_;
  TexturePtr texture_;
  int itemWidth_ = 0, itemHeight_ = 0;
  char startChar_ = '0';
};

}  // namespace engine
