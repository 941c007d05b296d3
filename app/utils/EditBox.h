#pragma once
// A text-input box of the login screens: anchored at its left middle, with
// its size, font sizes, text colour, placeholder, limit and keyboard.
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine::ui {
class TextField;
enum class InputMode;
}  // namespace engine::ui

std::shared_ptr<engine::ui::TextField> makeEditBox(engine::Size size, engine::Vec2 position, float fontSize,
                                                   engine::Color4B colour, float placeholderSize,
                                                   const std::string& placeholder, std::size_t maxLength,
                                                   engine::ui::InputMode mode);
