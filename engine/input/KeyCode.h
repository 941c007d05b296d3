#pragma once
// Engine key codes. The platform layer maps its keys onto these; a key with
// no code of its own arrives as Other.
#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  Left, Right, Up, Down,                                       // arrow keys
  DpadLeft, DpadRight, DpadUp, DpadDown, DpadCenter,           // remote control
  KeypadLeft, KeypadRight, KeypadUp, KeypadDown, KeypadHome, KeypadEnter,
  Enter, Back, Backspace, Escape, Home, Menu, Space, Tab,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Other,
};

// Readable name for logs ("Left", "A", "Digit7", ...).
std::string_view keyName(KeyCode code);

}  // namespace engine
