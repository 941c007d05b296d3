#pragma once
// Turns SDL events into engine input: the mouse is touch 0, fingers keep
// their ids (from 1), positions go through the screen fitting to design
// coordinates; keys map to engine key codes; minimise / restore and focus
// loss / gain become the background / foreground events. Typed text and IME
// composition go to the text field that has the input (ui::TextInput), and
// so do backspace and return while one has it.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/input/KeyCode.h"
#include "engine/platform/ScreenFit.h"

union SDL_Event;

namespace engine {

// Engine key code for an SDL keycode (Other when it has none).
KeyCode keyCodeFromSdl(int sdlKeycode);

class InputPump {
 public:
  struct Hooks {
    std::function<void()> quit;                    // window closed / quit requested
    std::function<void()> resized;                 // frame size changed
    std::function<void(bool background)> lifecycle;  // background / foreground
  };

  explicit InputPump(Hooks hooks) : hooks_(std::move(hooks)) {}

  // Current fitting and the window's size in points (mouse coordinates).
  void setFit(const ScreenFit& fit, Size windowPoints);
  // Handles every pending SDL event.
  void pumpAll();
  void handle(const SDL_Event& event);
  bool inBackground() const { return background_; }

 private:
  Vec2 windowToDesign(float x, float y) const;
  void enterBackground(bool background);

  Hooks hooks_;
  ScreenFit fit_;
  Size windowPoints_{1280.f, 800.f};
  bool mouseDown_ = false;
  bool background_ = false;
  // SDL finger ids -> engine touch ids (1, 2, ...), while the finger is down.
  std::map<std::int64_t, int> fingers_;
  int touchId(std::int64_t finger, bool create);
};

}  // namespace engine
