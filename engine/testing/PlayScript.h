#pragma once
// A scripted walk-through: one step a line, blank lines and lines starting
// with '#' skipped.
//
//   wait S                  S seconds of game time
//   tap NAME                the first visible, touchable node of that name
//   tap X Y                 design coordinates
//   drag X1 Y1 X2 Y2 S      press, move over S seconds, release
//   key BACK|ENTER|UP|DOWN|LEFT|RIGHT
//   type TEXT               the rest of the line, into the focused text field
//   shot FILE               the current frame as a PNG (window only)
//   expect NAME             the running scene or an open popup has that name
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"

namespace engine::testing {

struct PlayStep {
  enum class Kind { Wait, TapName, TapPoint, Drag, Key, Type, Shot, Expect };

  Kind kind = Kind::Wait;
  int line = 0;          // 1-based line of the file
  double seconds = 0.0;  // wait, drag
  Vec2 from, to;         // tap X Y (from), drag
  KeyCode key = KeyCode::None;
  std::string text;      // tap / expect name, type text, shot file
};

struct PlayScript {
  std::vector<PlayStep> steps;
};

struct PlayParse {
  std::optional<PlayScript> script;  // none when a line does not parse
  int line = 0;                      // the line that did not parse
  std::string reason;
};

PlayParse parsePlayScript(std::string_view text);
// Reads and parses the file; a file that cannot be read is reported as line 0.
PlayParse loadPlayScript(const std::string& path);

// "play: line N: reason" (without "line N: " for line 0).
std::string playFailureLine(int line, std::string_view reason);

}  // namespace engine::testing
