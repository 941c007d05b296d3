/*
 * Creates a text field, applies the caller's settings and returns it without a parent, so the
 * caller must add it to a node.
 */
#include "app/utils/EditBox.h"

#include "engine/ui/TextField.h"

std::shared_ptr<engine::ui::TextField> makeEditBox(engine::Size size, engine::Vec2 position, float fontSize,
                                                   engine::Color4B colour, float placeholderSize,
                                                   const std::string& placeholder, std::size_t maxLength,
                                                   engine::ui::InputMode mode) {
  auto box = engine::ui::TextField::create(placeholder, {}, fontSize);
  box->setContentSize(size);
  // Makes position the middle of the left edge: unscaled, a box 200 wide at x = 100 spans 100 to
  // 300.
  box->setAnchorPoint({0.f, 0.5f});
  box->setPosition(position);
  box->setTextColor(colour);
  box->setPlaceholderFontSize(placeholderSize);
  box->setMaxLength(maxLength);
  box->setInputMode(mode);
  return box;
}
