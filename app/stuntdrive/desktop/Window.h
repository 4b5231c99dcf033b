// Window: the SDL2 window with its OpenGL context, and the events it turns into game input —
// keyboard and gamepad for driving, the mouse as a touch, Escape as the back key; F11 switches
// full screen on and off, F3 the frame-rate readout. Hidden
// windows (screenshots, SDL's offscreen driver) work the same way without a display.
#pragma once

#include <string>

#include <SDL2/SDL.h>

#include "platform/core/Math.h"

namespace platform {
class Input;
}

namespace app {

class Window {
 public:
  ~Window();
  /// Opens a 1280 x 720 landscape window (hidden when `hidden`); false with a log line when
  /// there is no video device or no OpenGL 3.3.
  bool Open(const std::string& title, bool hidden);
  /// Feeds pending events to `input`; false once the window was closed.
  bool Pump(platform::Input& input, bool& backKey);
  void Present();
  int width() const { return width_; }
  int height() const { return height_; }
  /// The mouse as a touch: screen pixels of the drawable, origin at the bottom left. The caller
  /// hands it to the game or to an ad on screen.
  platform::Vector2 pointer() const { return pointer_; }
  bool pointerDown() const { return pointerDown_; }
  bool fullScreen() const { return fullScreen_; }
  void ToggleFullScreen();
  /// The frame-rate readout is wanted (F3 switches it).
  bool showFps() const { return showFps_; }
  void SetShowFps(bool on) { showFps_ = on; }
  /// The window is minimised (the game is in the background) / has the keyboard focus.
  bool minimized() const { return minimized_; }
  bool focused() const { return focused_; }
  /// Rumble on the first gamepad, if there is one.
  void Rumble();
  /// Reads the back buffer into a PNG file; false with a log line on errors.
  bool Screenshot(const std::string& file) const;

 private:
  void KeepLandscape();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_GameController* pad_ = nullptr;
  int width_ = 1280, height_ = 720;
  platform::Vector2 pointer_{0, 0};
  bool pointerDown_ = false;
  bool fullScreen_ = false;
  bool showFps_ = false;
  bool minimized_ = false;
  bool focused_ = true;
};

}  // namespace app
