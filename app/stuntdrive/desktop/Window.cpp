// Window: SDL2 set-up, input mapping and screenshots.
#include "desktop/Window.h"

#include <algorithm>
#include <vector>

#include "desktop/Gl.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace app {
namespace {

using platform::Axis;
using platform::Key;

// Owns the SDL window, its GL context and one gamepad, and turns SDL events into game input. Open
// has to succeed before the other methods are used. Pump drains the event queue, passes mapped
// keys and axes on to Input, and keeps the pointer, focus and minimised state in members for the
// getters. Size changes go through KeepLandscape, which refreshes width_ and height_; the pointer
// scaling and Screenshot both depend on these.
bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_UP:
      key = Key::Up;
      return true;
    case SDLK_DOWN:
      key = Key::Down;
      return true;
    case SDLK_SPACE:
      key = Key::Space;
      return true;
    case SDLK_ESCAPE:
      key = Key::Escape;
      return true;
    case SDLK_RETURN:
      key = Key::Return;
      return true;
    case SDLK_LSHIFT:
      key = Key::LeftShift;
      return true;
    case SDLK_TAB:
      key = Key::Tab;
      return true;
    default:
      break;
  }
  // SDL's letter key codes equal the lower-case ASCII characters, so they compare directly with
  // the table. Letters not listed, such as i, end in false.
  if (code >= SDLK_a && code <= SDLK_z) {
    static const std::pair<char, Key> letters[] = {
        {'a', Key::A}, {'b', Key::B}, {'c', Key::C}, {'d', Key::D}, {'e', Key::E},
        {'f', Key::F}, {'g', Key::G}, {'h', Key::H}, {'m', Key::M}, {'n', Key::N},
        {'p', Key::P}, {'q', Key::Q}, {'r', Key::R}, {'s', Key::S}, {'w', Key::W}};
    for (auto [c, k] : letters) {
      if (code == c) return key = k, true;
    }
  }
  return false;
}

// The D-pad reports the same keys as the left and right arrows. False leaves key unset, so the
// caller may not read it then; the Back button is handled in Pump.
bool MapButton(Uint8 button, Key& key) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      key = Key::GamepadA;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      key = Key::GamepadB;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      key = Key::GamepadX;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      key = Key::GamepadY;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      key = Key::GamepadStart;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      key = Key::Left;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      key = Key::Right;
      return true;
    default:
      return false;
  }
}

}  // namespace

Window::~Window() {
  // Open can stop half way, so each handle may still be null. The context goes before its window,
  // and the subsystems go last.
  if (pad_) SDL_GameControllerClose(pad_);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Window::Open(const std::string& title, bool hidden) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    platform::Log::Error("No video device: ", SDL_GetError());
    return false;
  }
  // SDL reads these attributes when the window and context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (hidden ? SDL_WINDOW_HIDDEN : 0);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                             height_, flags);
  if (!window_) {
    platform::Log::Error("Could not open a window: ", SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    platform::Log::Error("Could not create an OpenGL 3.3 context: ", SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  // Stops at the first gamepad that opens. Without one pad_ stays null, which Rumble and the
  // destructor check for.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  }
  platform::Log::Info("Window on ", SDL_GetCurrentVideoDriver(), ", OpenGL ",
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void Window::KeepLandscape() {
  // Keep the 16:9 landscape shape whatever size the player drags the window to; full screen
  // takes the screen as it is.
  if (!fullScreen_) {
    int w, h;
    SDL_GetWindowSize(window_, &w, &h);
    // The height follows the width: 1280 gives 720, and 1000 gives 562 because the division drops
    // the rest. The lower bound of 1 covers widths too small to give a whole pixel.
    int wanted = std::max(1, w * 9 / 16);
    // Resizing raises another size event, which leads back here; the comparison ends that round
    // once the height fits.
    if (h != wanted) SDL_SetWindowSize(window_, w, wanted);
  }
  // Measured apart from the window size, because the drawable may have a different number of
  // pixels.
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

void Window::ToggleFullScreen() {
  const bool on = !fullScreen_;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    platform::Log::Warning("Full screen is not available: ", SDL_GetError());
    return;
  }
  // Set once SDL has agreed, so a refusal leaves the state as it was, and set before
  // KeepLandscape, which reads it to decide whether to force the shape.
  fullScreen_ = on;
  KeepLandscape();
}

bool Window::Pump(platform::Input& input, bool& backKey) {
  // Reset on each call, so the flag tells only of a press handled in this one.
  backKey = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    Key key;
    switch (e.type) {
      case SDL_QUIT:
        // Returns at once; events still queued behind the quit are not handled in this call.
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) KeepLandscape();
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) minimized_ = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat is dropped, so holding F11 or F3 switches once and a held key is reported as
        // one press.
        if (e.key.repeat) break;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3) showFps_ = !showFps_;
        if (MapKey(e.key.keysym.sym, key)) input.ReportKey(key, e.type == SDL_KEYDOWN);
        // Escape reaches the game twice over: as a mapped key above and as the back key here.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) backKey = true;
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (MapButton(e.cbutton.button, key)) {
          input.ReportKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
          backKey = true;
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        // The raw value runs from -32768 to 32767, so a stick gives about -1 to 1, with full left
        // a hair below -1, and a trigger gives 0 to 1.
        float v = e.caxis.value / 32767.0f;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.ReportAxis(Axis::Steer, v);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) input.ReportAxis(Axis::Throttle, v);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) input.ReportAxis(Axis::Brake, v);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: {
        int x, y;
        // Takes SDL's current mouse state instead of the event's own fields, so moves and button
        // changes share one path.
        Uint32 buttons = SDL_GetMouseState(&x, &y);
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Screen pixels of the drawable, origin at the bottom left, like a touch.
        float sx = ww > 0 ? float(width_) / float(ww) : 1,
              sy = wh > 0 ? float(height_) / float(wh) : 1;
        // SDL counts y from the top, so it is turned over before scaling. In a 1280 x 720 window
        // with a drawable twice that size, the mouse at (100, 180) becomes (200, 1080).
        pointer_ = {x * sx, (wh - y) * sy};
        pointerDown_ = (buttons & SDL_BUTTON_LMASK) != 0;
        break;
      }
      default:
        break;
    }
  }
  return true;
}

void Window::Present() {
  SDL_GL_SwapWindow(window_);
}

void Window::Rumble() {
  // Both motors run at 0x6000 of 0xFFFF, a little over a third of full strength, for 300
  // milliseconds.
  if (pad_) SDL_GameControllerRumble(pad_, 0x6000, 0x6000, 300);
}

// Has to run after drawing and before Present, because the back buffer's contents are undefined
// once the buffers are swapped.
bool Window::Screenshot(const std::string& file) const {
  std::vector<unsigned char> pixels(size_t(width_) * height_ * 4);
  // Rows without padding match the stride of width_ * 4 that the PNG writer is given.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom to top; PNG rows top to bottom.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.c_str(), width_, height_, 4, pixels.data(), width_ * 4)) {
    platform::Log::Error("Could not write the screenshot ", file);
    return false;
  }
  return true;
}

}  // namespace app
