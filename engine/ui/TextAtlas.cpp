/*
 * Draws a string through a LabelAtlas child kept centred in the widget. The character map and the
 * text may arrive in either order: each setter pushes the stored string to the atlas and calls
 * refresh(), which takes the size from the atlas in ignore mode and then recentres.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/render/LabelAtlas.h"

namespace engine::ui {

TextAtlas::TextAtlas() {
  ignoreContentAdaptWithSize(true);
  atlas_ = make<LabelAtlas>();
  atlas_->setAnchorPoint({0.5f, 0.5f});
  addDecor(atlas_);
}

TextAtlasPtr TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, char startChar) {
  auto widget = make<TextAtlas>();
  widget->setCharMap(charMapFile, itemWidth, itemHeight, startChar);
  widget->setString(text);
  return widget;
}

bool TextAtlas::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, char startChar) {
  // A failed load returns before the stored map settings or the size change, so clones still copy
  // the last map that loaded.
  if (!atlas_->setCharMap(charMapFile, itemWidth, itemHeight, startChar)) return false;
  file_ = charMapFile;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startChar;
  atlas_->setString(text_);
  refresh();
  return true;
}

void TextAtlas::setString(const std::string& text) {
  text_ = text;
  atlas_->setString(text);
  refresh();
}

void TextAtlas::refresh() {
  if (isIgnoreContentAdaptWithSize()) setContentSizeFromPicture(atlas_->getContentSize());
  const Size& size = getContentSize();
  atlas_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void TextAtlas::onSizeChanged() {
  const Size& size = getContentSize();
  atlas_->setPosition(size.width * 0.5f, size.height * 0.5f);
}

WidgetPtr TextAtlas::createCloneInstance() const { return make<TextAtlas>(); }

void TextAtlas::copySpecialProperties(const Widget& model) {
  Widget::copySpecialProperties(model);
  const auto* atlas = dynamic_cast<const TextAtlas*>(&model);
  if (!atlas) return;
  // Set first because setCharMap() measures with text_; the copied map would otherwise be laid out
  // with this widget's old text.
  text_ = atlas->text_;
  if (!atlas->file_.empty()) setCharMap(atlas->file_, atlas->itemWidth_, atlas->itemHeight_, atlas->startChar_);
  setString(atlas->text_);
}

}  // namespace engine::ui
