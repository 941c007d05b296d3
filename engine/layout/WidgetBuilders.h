#pragma once
// The widget kinds of layout files: creating a widget of a type name and
// applying the properties of its kind (the node properties every kind has
// are applied by the reader).
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout/Properties.h"
#include "engine/ui/Widget.h"

namespace engine::layout {

// Sheets and pictures a file uses; failures throw PropertyError.
class PictureLoader {
 public:
  explicit PictureLoader(std::vector<std::string>& sheets) : sheets_(sheets) {}
  // Loads a sprite sheet once.
  void requireSheet(const std::string& sheet);
  // The picture exists (its sheet loaded first when it names one).
  void require(const PictureRef& picture);

 private:
  std::vector<std::string>& sheets_;
};

// A new widget of that type, or null for a type no builder knows.
ui::WidgetPtr createWidget(std::string_view type);
// Reads the properties of the widget's own kind.
void applyKindProperties(ui::Widget& widget, Properties& props, PictureLoader& pictures);
// Adds a child read from the file where that kind keeps its content (the
// inner container of a scroll view, the items of a list).
void addFileChild(ui::Widget& parent, ui::WidgetPtr child, int zOrder);

}  // namespace engine::layout
