#pragma once
// Whether a window can be shown: without a display SDL would fall back to an
// off-screen driver that draws where nobody sees it.
#include <optional>
#include <string>

namespace engine {

// Why no window can be shown (naming --headless), or none when one can. An
// off-screen driver asked for through SDL_VIDEODRIVER counts as a display.
// When one can, SDL's video stays started, so the window that follows does
// not connect to the display a second time.
std::optional<std::string> windowUnavailable();

}  // namespace engine
