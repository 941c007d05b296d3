/*
 * Turns a list of elements into child nodes stacked in lines. Edits only set dirty_; the next
 * visit(), or a direct formatText(), drops the previous nodes, fills lines through addText() and
 * hands them to place(), which sets the content size and positions. Until then getLines() and the
 * content size stay those of the last layout. elements_ is the source, while rendered_ and lines_
 * are rebuilt from it each time.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Label.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// Room taken in the parent, rotation not counted; fabs keeps a mirrored node, whose scale is
// negative, from taking negative room.
Size boundsOf(const Node& node) {
  const Size& s = node.getContentSize();
  return {s.width * std::fabs(node.getScaleX()), s.height * std::fabs(node.getScaleY())};
}

LabelPtr makeLabel(const RichElement& e, std::string_view text) {
  auto label = Label::createWithTTF(text, e.font, e.fontSize);
  label->setTextColor(Color4B{e.color, e.opacity});
  return label;
}

// The fields every kind of element has.
RichElement element(RichElement::Type type, int tag, Color3B color, std::uint8_t opacity) {
  RichElement e;
  e.type = type;
  e.tag = tag;
  e.color = color;
  e.opacity = opacity;
  return e;
}

}  // namespace

RichElement RichElement::text(int tag, Color3B color, std::uint8_t opacity, std::string text, std::string font,
                              float fontSize) {
  RichElement e = element(Type::Text, tag, color, opacity);
  e.string = std::move(text);
  e.font = std::move(font);
  e.fontSize = fontSize;
  return e;
}

RichElement RichElement::customNode(int tag, Color3B color, std::uint8_t opacity, NodePtr node) {
  RichElement e = element(Type::CustomNode, tag, color, opacity);
  e.node = std::move(node);
  return e;
}

RichElement RichElement::newLine(int tag, Color3B color, std::uint8_t opacity) {
  return element(Type::NewLine, tag, color, opacity);
}

RichText::RichText() { ignoreContentAdaptWithSize(true); }

RichTextPtr RichText::create() { return make<RichText>(); }

void RichText::pushBackElement(RichElement element) { insertElement(std::move(element), elements_.size()); }

void RichText::insertElement(RichElement element, std::size_t index) {
  index = std::min(index, elements_.size());
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
  dirty_ = true;
}

// Nodes already laid out from the element remain children until the next layout, since rendered_
// still holds them.
void RichText::removeElement(std::size_t index) {
  if (index >= elements_.size()) return;
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
  dirty_ = true;
}

void RichText::setVerticalSpace(float space) {
  verticalSpace_ = space;
  dirty_ = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
  Widget::ignoreContentAdaptWithSize(ignore);
  dirty_ = true;
}

// Sizes set while formatText() runs come from the layout itself and do not ask for another one.
void RichText::onSizeChanged() {
  if (!formatting_) dirty_ = true;
}

void RichText::visit(Renderer* renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
  if (dirty_) formatText();
  Widget::visit(renderer, parentTransform, parentFlags);
}

// rendered_ owns the nodes that lines_ points to, so both are emptied together. Custom nodes live
// on in elements_ and are added again by place(); text labels are made anew.
void RichText::clearRendered() {
  for (auto& node : rendered_) node->removeFromParent(false);
  rendered_.clear();
  lines_.clear();
}

// Fills the last line and opens new ones as room runs out; lines must hold at least one. With an
// infinite maxWidth the first test succeeds and the text becomes one label.
void RichText::addText(const RichElement& e, std::vector<Line>& lines, float maxWidth) {
  std::string_view rest = e.string;
  while (!rest.empty()) {
    // Taken afresh on each pass because emplace_back() below may move the lines.
    Line& line = lines.back();
    float room = maxWidth - line.width;
    LabelPtr whole = makeLabel(e, rest);
    if (whole->getContentSize().width <= room) {
      line.width += whole->getContentSize().width;
      line.nodes.push_back(whole);
      return;
    }
    // The most characters that fit in the room left on this line.
    std::size_t total = utf8::countChars(rest), lo = 0, hi = total;
    while (lo < hi) {
      // Rounded up so that lo = mid advances: with lo 0 and hi 1, rounding down would try 0
      // forever.
      std::size_t mid = (lo + hi + 1) / 2;
      if (makeLabel(e, utf8::firstChars(rest, mid))->getContentSize().width <= room) {
        lo = mid;
      } else {
        hi = mid - 1;
      }
    }
    if (lo == 0) {
      if (!line.nodes.empty()) {
        // Nothing fits beside what the line already holds, so the same text is tried again with
        // the full width.
        lines.emplace_back();
        continue;
      }
      lo = 1;  // a character wider than the whole line gets a line of its own
    }
    std::string_view head = utf8::firstChars(rest, lo);
    // Break Latin words at their last space when there is one.
    if (head.size() < rest.size() && rest[head.size()] != ' ') {
      // For "hello world" with room for "hello wor", the head becomes "hello " and "world" goes on
      // to the next line. A head with no space, or with its last one at the very start, is cut
      // between characters.
      std::size_t space = head.rfind(' ');
      if (space != std::string_view::npos && space > 0) head = head.substr(0, space + 1);
    }
    LabelPtr part = makeLabel(e, head);
    line.width += part->getContentSize().width;
    line.nodes.push_back(part);
    rest.remove_prefix(head.size());
    // A space left at the break would indent the next line.
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    lines.emplace_back();
  }
}

void RichText::formatText() {
  formatting_ = true;
  clearRendered();
  float maxWidth = isIgnoreContentAdaptWithSize() ? std::numeric_limits<float>::infinity() : getContentSize().width;
  std::vector<Line> lines(1);
  for (const RichElement& e : elements_) {
    switch (e.type) {
      case RichElement::Type::Text:
        addText(e, lines, maxWidth);
        break;
      case RichElement::Type::CustomNode: {
        if (!e.node) break;
        e.node->setColor(e.color);
        e.node->setOpacity(e.opacity);
        float width = boundsOf(*e.node).width;
        // A node wider than maxWidth still goes on an empty line, without a blank line before it.
        if (!lines.back().nodes.empty() && lines.back().width + width > maxWidth) lines.emplace_back();
        lines.back().width += width;
        lines.back().nodes.push_back(e.node);
        break;
      }
      case RichElement::Type::NewLine:
        lines.emplace_back();
        break;
    }
  }
  place(lines);
  dirty_ = false;
  formatting_ = false;
}

void RichText::place(std::vector<Line>& lines) {
  std::vector<float> heights;
  float total = 0.f, widest = 0.f, last = 0.f;
  for (const Line& line : lines) {
    float h = 0.f;
    for (const auto& node : line.nodes) h = std::max(h, boundsOf(*node).height);
    if (line.nodes.empty()) h = last;  // an empty line is as tall as the one before
    last = h;
    heights.push_back(h);
    total += h;
    widest = std::max(widest, line.width);
  }
  total += verticalSpace_ * static_cast<float>(lines.empty() ? 0 : lines.size() - 1);
  Size size = isIgnoreContentAdaptWithSize() ? Size{widest, total} : Size{getContentSize().width, total};
  setContentSizeFromPicture(size);

  // y grows upwards, so lines are placed from the total height down: heights 20 and 30 with a
  // space of 5 give 55 and bottoms at 35 and 0.
  float top = total;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float bottom = top - heights[i];
    float x = 0.f;
    std::vector<Node*> placed;
    for (auto& node : lines[i].nodes) {
      Size b = boundsOf(*node);
      const Vec2& anchor = node->getAnchorPoint();
      node->setPosition(x + anchor.x * b.width, bottom + anchor.y * b.height);
      x += b.width;
      // A custom node that sits under another parent is taken from it.
      if (node->getParent() != this) {
        if (node->getParent()) node->removeFromParent(false);
        addChild(node);
      }
      rendered_.push_back(node);
      placed.push_back(node.get());
    }
    lines_.push_back(std::move(placed));
    top = bottom - verticalSpace_;
  }
}

WidgetPtr RichText::createCloneInstance() const { return RichText::create(); }

// Adds to elements_ rather than replacing them, so it expects a new instance such as
// createCloneInstance() gives.
void RichText::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* rich = dynamic_cast<const RichText*>(&model);
  if (!rich) return;
  verticalSpace_ = rich->verticalSpace_;
  for (const RichElement& e : rich->elements_) {
    // A custom node cannot be shared between two parents: widgets are
    // cloned, other nodes are left out.
    if (e.type == RichElement::Type::CustomNode) {
      auto* widget = dynamic_cast<const Widget*>(e.node.get());
      if (!widget) continue;
      pushBackElement(RichElement::customNode(e.tag, e.color, e.opacity, widget->clone()));
    } else {
      pushBackElement(e);
    }
  }
}

}  // namespace engine::ui
