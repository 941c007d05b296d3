#pragma once
// The SDL window with its OpenGL 3.3 core context (vsync, high-DPI, stencil).
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title;
  int width = 1280;   // window size in screen points
  int height = 800;
  bool resizable = true;
  bool vsync = true;
  bool visible = true;
};

class Window {
 public:
  // Null with a message when SDL video or the GL context is unavailable.
  static std::unique_ptr<Window> create(const WindowConfig& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size in screen points (mouse coordinates) and in framebuffer pixels.
  Size pointSize() const;
  Size pixelSize() const;
  void swap();
  void setTitle(const std::string& title);
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
