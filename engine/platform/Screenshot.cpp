/*
 * Reads the drawn screen back as an image and passes it to the PNG writer, turning an empty
 * picture into an error message.
 */
#include "engine/platform/Screenshot.h"

#include "engine/render/Renderer.h"

namespace engine {

Image captureScreen(Renderer& renderer) {
  // Batched drawing has to go out first, or it would be absent from the pixels read.
  renderer.flush();
  return renderer.readScreen();
}

bool saveScreenshot(Renderer& renderer, const std::string& fullPath, std::string& error) {
  Image image = captureScreen(renderer);
  if (image.empty()) {
    error = "no screen pixels to save (the renderer draws nothing)";
    return false;
  }
  return savePng(image, fullPath, error);
}

}  // namespace engine
