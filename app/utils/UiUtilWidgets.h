#pragma once
// Ready-made pieces for scene code: the back button, labels with an
// outline, and grid positions.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Label.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

namespace UiUtil {

inline constexpr const char* kBackSheet = "ui/common/common0";
inline constexpr const char* kBackSheetImage = "ui/common/common0.png";
inline constexpr const char* kBackNormalFrame = "ty_fanhui.png";
inline constexpr const char* kBackPressedFrame = "ty_fanhui002.png";
// From the top-right corner of the visible screen, left and down.
inline constexpr float kBackButtonInset = 50.f;
inline constexpr int kBackButtonZOrder = 20;
inline constexpr const char* kLabelFont = "ms_yahei";

// A push button of the back frames, centred 50 px left of and below the
// visible screen's top-right corner, added to the parent at z-order 20,
// swallowing touches. Null (logged) when the sheet or its frames are missing.
std::shared_ptr<engine::ui::Button> createBackButton(engine::Node* parent);

// A label in the font "ms_yahei" (or the system font of that name), with an
// outline when an outline colour is given.
std::shared_ptr<engine::Label> getLabel(std::string_view text = {}, float size = 20.f,
                                        engine::Color3B color = engine::Color3B::WHITE,
                                        std::optional<engine::Color4B> outlineColor = std::nullopt,
                                        int outlineWidth = 2, engine::Size dimensions = {},
                                        engine::TextHAlignment h = engine::TextHAlignment::Center,
                                        engine::TextVAlignment v = engine::TextVAlignment::Center);
// Sets each part given; nothing for a null label.
void setLabel(engine::Label* label, std::optional<std::string> text = std::nullopt,
              std::optional<engine::Color3B> color = std::nullopt,
              std::optional<engine::Color4B> outlineColor = std::nullopt, int outlineWidth = 2);

struct GridPos {
  int column = 0;
  int row = 0;
  bool operator==(const GridPos&) const = default;
};
// Column and row (from 1) of position 1..n in a grid filled row by row;
// none, logging "error info", when any argument is 0 or less.
std::optional<GridPos> getGridPos(int columns, int rows, int position);

}  // namespace UiUtil
