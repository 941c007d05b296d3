#pragma once
// Text runs, custom nodes and line breaks laid out in lines. With a content
// size set (ignoreContentAdaptWithSize(false)), lines wrap at its width and
// the height becomes that of the lines; otherwise everything stays on lines
// broken only by line-break elements and the size follows the content.
//
// Lines run from the top down; within a line the elements sit side by side
// on a common bottom edge. Layout happens on the next draw or formatText().
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

struct RichElement {
  enum class Type { Text, CustomNode, NewLine };

  static RichElement text(int tag, Color3B color, std::uint8_t opacity, std::string text, std::string font,
                          float fontSize);
  static RichElement customNode(int tag, Color3B color, std::uint8_t opacity, NodePtr node);
  static RichElement newLine(int tag, Color3B color = Color3B::WHITE, std::uint8_t opacity = 255);

  Type type = Type::Text;
  int tag = 0;
  Color3B color = Color3B::WHITE;
  std::uint8_t opacity = 255;
  std::string string;
  std::string font;
  float fontSize = 24.f;
  NodePtr node;
};

class RichText;
using RichTextPtr = std::shared_ptr<RichText>;

class RichText : public Widget {
 public:
  RichText();
  static RichTextPtr create();
  std::string_view className() const override { return "RichText"; }

  void pushBackElement(RichElement element);
  // An index past the end appends.
  void insertElement(RichElement element, std::size_t index);
  void removeElement(std::size_t index);
  const std::vector<RichElement>& getElements() const { return elements_; }

  // Extra space between lines.
  void setVerticalSpace(float space);
  float getVerticalSpace() const { return verticalSpace_; }

  // Lays the elements out now.
  void formatText();
  // The nodes of each line after the last layout, left to right.
  const std::vector<std::vector<Node*>>& getLines() const { return lines_; }

  void visit(Renderer* renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) override;
  void ignoreContentAdaptWithSize(bool ignore) override;

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  // Elements are cloned, not the nodes laid out from them.
  void cloneChildrenInto(Widget&) const override {}
  void onSizeChanged() override;

 private:
  struct Line {
    std::vector<NodePtr> nodes;
    float width = 0.f;
  };
  void clearRendered();
  void addText(const RichElement& element, std::vector<Line>& lines, float maxWidth);
  void place(std::vector<Line>& lines);

  std::vector<RichElement> elements_;
  std::vector<NodePtr> rendered_;
  std::vector<std::vector<Node*>> lines_;
  float verticalSpace_ = 0.f;
  bool dirty_ = true;
  bool formatting_ = false;
};

}  // namespace engine::ui
