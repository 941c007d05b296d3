/*
 * Drains SDL's event queue once per pumpAll and sends each event on: pointer events to the
 * EventDispatcher as touches in design coordinates, typing to the text field, window changes to
 * the hooks. The mouse and finger state kept between events pairs each move and end with its
 * beginning. Positions depend on the last setFit, so it has to be called again whenever the window
 * or its fitting changes.
 */
#include "engine/platform/InputPump.h"

#include <SDL.h>

#include "engine/input/EventDispatcher.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/SdlEvents.h"
#include "engine/ui/TextInput.h"

namespace engine {

// Letters and digits are mapped by their distance from the first one, so KeyCode must keep A to Z
// and Digit0 to Digit9 in unbroken order: SDLK_c lies 2 after SDLK_a and gives KeyCode::A + 2.
KeyCode keyCodeFromSdl(int key) {
  if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Digit0) + (key - SDLK_0));
  switch (key) {
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_KP_4: return KeyCode::KeypadLeft;
    case SDLK_KP_6: return KeyCode::KeypadRight;
    case SDLK_KP_8: return KeyCode::KeypadUp;
    case SDLK_KP_2: return KeyCode::KeypadDown;
    case SDLK_KP_7: return KeyCode::KeypadHome;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_RETURN: return KeyCode::Enter;
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_AC_HOME: return KeyCode::Home;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_APPLICATION: return KeyCode::Menu;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    default: return KeyCode::Other;
  }
}

// Both values must describe the same state of the window, because windowToDesign divides one by
// the other.
void InputPump::setFit(const ScreenFit& fit, Size windowPoints) {
  fit_ = fit;
  windowPoints_ = windowPoints;
}

// Mouse positions come in window points but the fitting works in frame pixels. With a window 1280
// points wide and a frame of 2560 pixels, x = 100 becomes 200 before the fitting is applied. A
// side of zero scales by 1, which avoids dividing by it.
Vec2 InputPump::windowToDesign(float x, float y) const {
  const float sx = windowPoints_.width > 0 ? fit_.frameSize.width / windowPoints_.width : 1.f;
  const float sy = windowPoints_.height > 0 ? fit_.frameSize.height / windowPoints_.height : 1.f;
  return frameToDesign(Vec2{x * sx, y * sy}, fit_);
}

// Gives a new finger the lowest free id: with 1 and 2 down, lifting 1 lets the next finger be 1
// again. Without create, an unknown finger gets -1, and handle then drops its motion or lift.
int InputPump::touchId(std::int64_t finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 1;
  auto taken = [&](int candidate) {
    for (auto& [f, used] : fingers_)
      if (used == candidate) return true;
    return false;
  };
  while (taken(id)) ++id;
  fingers_[finger] = id;
  return id;
}

// Minimising and losing focus both lead here, so a repeated state is ignored and listeners hear of
// each change once. The flag is set before they are told, so inBackground already gives the new
// answer inside their callbacks.
void InputPump::enterBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  EventDispatcher::instance().dispatchCustomEvent(background ? app_events::kEnterBackground
                                                             : app_events::kEnterForeground);
  if (hooks_.lifecycle) hooks_.lifecycle(background);
}

void InputPump::pumpAll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void InputPump::handle(const SDL_Event& e) {
  // Observers get the event first, including kinds the switch below ignores.
  notifySdlEventObservers(e);
  auto& input = EventDispatcher::instance();
  switch (e.type) {
    case SDL_QUIT:
      if (hooks_.quit) hooks_.quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      enterBackground(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (hooks_.quit) hooks_.quit();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (hooks_.resized) hooks_.resized();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          enterBackground(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          enterBackground(false);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a finger as a mouse, marked SDL_TOUCH_MOUSEID; without this test one
      // finger would begin two touches, 0 and its own id. A second press while the button is held
      // is ignored as well.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      mouseDown_ = true;
      input.touchBegan(0, windowToDesign(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Moving the mouse without the button held is not a touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      input.touchMoved(0, windowToDesign(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      // Ends touch 0 only if its press was seen here, so a stray release sends nothing.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      input.touchEnded(0, windowToDesign(float(e.button.x), float(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      const Vec2 p = frameToDesign(
          Vec2{e.tfinger.x * fit_.frameSize.width, e.tfinger.y * fit_.frameSize.height}, fit_);
      const int id = touchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        input.touchBegan(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        input.touchMoved(id, p);
      } else {
        // The id is freed before the listeners run; the copy in id still names the touch for them.
        fingers_.erase(e.tfinger.fingerId);
        input.touchEnded(id, p);
      }
      break;
    }
    case SDL_TEXTINPUT:
      ui::TextInput::instance().insertText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      ui::TextInput::instance().setComposition(e.edit.text);
      break;
    case SDL_KEYDOWN:
      // While a text field has the input, backspace and return edit it.
      if (ui::TextInput::instance().attached() && e.key.keysym.sym == SDLK_BACKSPACE) {
        ui::TextInput::instance().deleteBackward();
        break;
      }
      // A held return key submits once: its repeats fail this test and are dropped by the repeat
      // check further down. Backspace above has no such check, so holding it keeps deleting.
      if (ui::TextInput::instance().attached() && !e.key.repeat &&
          (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
        ui::TextInput::instance().submit();
        break;
      }
      if (!e.key.repeat) input.keyPressed(keyCodeFromSdl(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      input.keyReleased(keyCodeFromSdl(e.key.keysym.sym));
      break;
    default:
      break;
  }
}

}  // namespace engine
