/*
 * Looks at the environment first, then starts SDL's video and checks which driver it settled on,
 * turning each failure into a message for the user.
 */
#include "engine/platform/DisplayCheck.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace engine {

std::optional<std::string> windowUnavailable() {
  constexpr const char* kHint = "; run with --headless to run without a window";
  constexpr const char* kNoDisplay = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none)";
  // A variable set to an empty string counts as not set.
  auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return kNoDisplay + std::string(kHint);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "cannot open a window: " + std::string(SDL_GetError()) + kHint;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The variable may list several drivers, so the running one is searched for inside it:
  // "x11,dummy" with dummy running counts as chosen.
  const bool chosen = asked && std::string_view(asked).find(driver) != std::string_view::npos;
  if ((driver == "offscreen" || driver == "dummy") && !chosen) {
    // Undoes the start above, as video stays started only on success.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* display = std::getenv("DISPLAY");
    return "no display to open a window on (" +
           (display && *display ? "DISPLAY \"" + std::string(display) + "\" cannot be opened" : std::string("none found")) +
           ")" + kHint;
  }
  return std::nullopt;
}

}  // namespace engine
