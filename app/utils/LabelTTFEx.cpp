/*
 * Wraps a label in a node and imitates text styles with a drawn line, a skew and a shadow. The
 * enable methods return the object itself for chaining, and order matters: an underline keeps the
 * width at which it was drawn, so italics come first.
 */
#include "app/utils/LabelTTFEx.h"

#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"

using namespace engine;

LabelTTFExPtr LabelTTFEx::create(std::string_view text, std::string_view font, float size, Color3B color) {
  return make<LabelTTFEx>(text, font, size, color);
}

LabelTTFEx::LabelTTFEx(std::string_view text, std::string_view font, float size, Color3B color)
    : label_(Label::createWithTTF(text, font, size)), color_(color) {
  label_->setTextColor(Color4B(color, 255));
  label_->setAnchorPoint({0.5f, 0.5f});
  addChild(label_);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(label_->getContentSize());
}

void LabelTTFEx::setContentSize(Size size) {
  Node::setContentSize(size);
  // Keeps the label centred after each resize, including the widening by enableItalics.
  if (label_) label_->setPosition(size.width / 2.f, size.height / 2.f);
}

LabelTTFEx* LabelTTFEx::enableUnderLine() {
  if (line_) return this;
  const float thickness = label_->getContentSize().height / 18.f;
  line_ = DrawNode::create();
  line_->drawSegment({0.f, thickness / 2.f}, {getContentSize().width, thickness / 2.f}, thickness,
                     Color4F(color_, 1.f));
  addChild(line_);
  return this;
}

LabelTTFEx* LabelTTFEx::enableItalics() {
  label_->setSkewX(kItalicsSkew);
  const Size size = getContentSize();
  setContentSize({size.width * kItalicsWidening, size.height});
  return this;
}

LabelTTFEx* LabelTTFEx::enableBold() {
  // The sideways shadow in the text's own colour makes the strokes look wider.
  label_->enableShadow(Color4B(color_, 255), {0.9f, 0.f});
  return this;
}
