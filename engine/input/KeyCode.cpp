/*
 * Turns a key code into its log name by using the enum value as an index into a fixed table.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {
// The names must stand in the order of the enum, with Other last. A code added without its name
// shifts the later names by one and leaves the final entry empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Other) + 1> kNames = {
    "None",        "Left",       "Right",      "Up",         "Down",      "DpadLeft",    "DpadRight",
    "DpadUp",      "DpadDown",   "DpadCenter", "KeypadLeft", "KeypadRight", "KeypadUp", "KeypadDown",
    "KeypadHome",  "KeypadEnter", "Enter",     "Back",       "Backspace", "Escape",      "Home",
    "Menu",        "Space",      "Tab",        "A",          "B",         "C",           "D",
    "E",           "F",          "G",          "H",          "I",         "J",           "K",
    "L",           "M",          "N",          "O",          "P",         "Q",           "R",
    "S",           "T",          "U",          "V",          "W",         "X",           "Y",
    "Z",           "Digit0",     "Digit1",     "Digit2",     "Digit3",    "Digit4",      "Digit5",
    "Digit6",      "Digit7",     "Digit8",     "Digit9",     "Other"};
}  // namespace

std::string_view keyName(KeyCode code) {
  // A negative value becomes a huge index here and so ends as "Other".
  auto i = static_cast<std::size_t>(code);
  return i < kNames.size() ? kNames[i] : "Other";
}

}  // namespace engine
