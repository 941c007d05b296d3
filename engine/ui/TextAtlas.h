#pragma once
// Text drawn from a digit (character map) picture: equal cells in row order,
// the first showing `startChar`. The content size follows the text.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LabelAtlas;
}

namespace engine::ui {

class TextAtlas;
using TextAtlasPtr = std::shared_ptr<TextAtlas>;

class TextAtlas : public Widget {
 public:
  TextAtlas();
  static std::shared_ptr<TextAtlas> create(const std::string& text, const std::string& charMapFile,
                                           int itemWidth, int itemHeight, char startChar);
  std::string_view className() const override { return "TextAtlas"; }

  // False when the picture is missing.
  bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, char startChar);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getCharMapFile() const { return file_; }

  LabelAtlas* getRenderer() const { return atlas_.get(); }

 protected:
  WidgetPtr createCloneInstance() const override;
  void copySpecialProperties(const Widget& model) override;
  void onSizeChanged() override;

 private:
  void refresh();

  std::string text_;
  std::string file_;
  int itemWidth_ = 0, itemHeight_ = 0;
  char startChar_ = '0';
  std::shared_ptr<LabelAtlas> atlas_;
};

}  // namespace engine::ui
