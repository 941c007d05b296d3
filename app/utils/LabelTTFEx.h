#pragma once
// A text label that can be underlined, slanted and thickened, for fonts that
// lack those styles. A plain node of exactly the label's size, anchored at
// its centre, holding the label at its centre:
//
//   LabelTTFEx::create("点我", "Arial", 30, {255, 136, 0})->enableUnderLine()->enableBold();
//
// The decorations use the text colour given at creation. Italics widen the
// node by 2 % per call (the slant is applied once); an underline drawn later
// spans the widened width.
#include <memory>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
class Label;
}  // namespace engine

class LabelTTFEx;
using LabelTTFExPtr = std::shared_ptr<LabelTTFEx>;

class LabelTTFEx : public engine::Node {
 public:
  static constexpr float kItalicsSkew = 12.f;
  static constexpr float kItalicsWidening = 1.02f;

  // The font resolves as any label's does (a font file, else a system font
  // of that name).
  static LabelTTFExPtr create(std::string_view text, std::string_view font = "Arial", float size = 24.f,
                              engine::Color3B color = engine::Color3B::WHITE);
  LabelTTFEx(std::string_view text, std::string_view font, float size, engine::Color3B color);
  std::string_view className() const override { return "LabelTTFEx"; }

  // A line along the bottom edge, label height / 18 thick with round ends,
  // across the content width, in the text colour. A second call draws
  // nothing more.
  LabelTTFEx* enableUnderLine();
  // Slants the label by 12 degrees along x and widens the content by 2 %.
  LabelTTFEx* enableItalics();
  // A shadow in the text colour at full opacity, offset (0.9, 0).
  LabelTTFEx* enableBold();

  engine::Label* getLabel() const { return label_.get(); }
  // Null until the underline is drawn.
  engine::DrawNode* getLine() const { return line_.get(); }
  engine::Color3B getTextColor() const { return color_; }

  void setContentSize(engine::Size size) override;

 private:
  std::shared_ptr<engine::Label> label_;
  std::shared_ptr<engine::DrawNode> line_;
  engine::Color3B color_;
};
