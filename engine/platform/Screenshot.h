#pragma once
// Screenshots of the GL backend: the current frame of the default
// framebuffer, read before the swap.
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Renderer;

// Straight-alpha pixels of the screen, top row first (empty for the null renderer).
Image captureScreen(Renderer& renderer);
// The same, written as a PNG; false with a message on failure.
bool saveScreenshot(Renderer& renderer, const std::string& fullPath, std::string& error);

}  // namespace engine
