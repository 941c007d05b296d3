/*
 * Builds and edits small interface pieces and turns a running number into a grid cell. Failures
 * come back as a null pointer or an empty optional, so callers test the result before using it. An
 * optional argument left out means that part is not touched.
 */
#include "app/utils/UiUtilWidgets.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace UiUtil {

std::shared_ptr<ui::Button> createBackButton(Node* parent) {
  if (!parent) return nullptr;
  // The sheet has to be in the frame cache first, because the button's textures are then looked up
  // there by frame name.
  if (!spriteFrameCache().addSpriteFramesWithFile(kBackSheet, kBackSheetImage)) return nullptr;
  auto button = ui::Button::create();
  if (!button->loadTextures(kBackNormalFrame, kBackPressedFrame, {}, ui::ImageSource::Frame)) {
    log::error(std::string("back button: no frame ") + kBackNormalFrame);
    return nullptr;
  }
  const Director& director = Director::instance();
  const Vec2 origin = director.getVisibleOrigin();
  const Size visible = director.getVisibleSize();
  const Vec2 corner{origin.x + visible.width - kBackButtonInset, origin.y + visible.height - kBackButtonInset};
  button->setScale(1.f);
  // The corner is in world coordinates, for example (910, 590) for a 960 x 640 screen at origin
  // (0, 0), so it is converted into the parent's space before use.
  button->setPosition(parent->convertToNodeSpace(corner));
  button->setSwallowTouches(true);
  parent->addChild(button, kBackButtonZOrder);
  return button;
}

std::shared_ptr<Label> getLabel(std::string_view text, float size, Color3B color,
                                std::optional<Color4B> outlineColor, int outlineWidth, Size dimensions,
                                TextHAlignment h, TextVAlignment v) {
  auto label = Label::createWithTTF(text, kLabelFont, size, dimensions, h, v);
  label->setTextColor(Color4B(color, 255));
  if (outlineColor) label->enableOutline(*outlineColor, outlineWidth);
  return label;
}

void setLabel(Label* label, std::optional<std::string> text, std::optional<Color3B> color,
              std::optional<Color4B> outlineColor, int outlineWidth) {
  if (!label) return;
  // An empty text that is given still replaces the old one; only a missing text keeps it.
  if (text) label->setString(*text);
  if (color) label->setTextColor(Color4B(*color, 255));
  if (outlineColor) label->enableOutline(*outlineColor, outlineWidth);
}

std::optional<GridPos> getGridPos(int columns, int rows, int position) {
  if (columns <= 0 || rows <= 0 || position <= 0) {
    log::error("error info");
    return std::nullopt;
  }
  const int column = position % columns;
  // Positions count from 1, so a remainder of 0 means the last column. With 4 columns, position 8
  // gives column 4 and row (8 + 3) / 4 = 2, while position 5 gives column 1, row 2.
  return GridPos{column == 0 ? columns : column, (position + columns - 1) / columns};
}

}  // namespace UiUtil
