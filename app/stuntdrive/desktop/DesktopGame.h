// DesktopGame: the game in a window — real-time frames paced by vsync and the target frame
// rate, input from the window, the scene and UI drawn each frame, sound through the mixer, and
// the one-shot screenshot mode (render the frame after N seconds of game time to a PNG).
#pragma once

#include <functional>
#include <string>

#include "GameSession.h"

namespace app {

class DesktopGame {
 public:
  struct Options {
    std::string scene;       // start scene; empty: the build's opening scene
    std::string screenshot;  // PNG to write; empty: play until the window closes
    double screenshotAfter = 3;
    bool autopilot = false;  // the course's autopilot drives the player's car
    bool fps = false;        // show the frame-rate readout (and log it at the end)
    /// Called after every tick of the world, before the frame is drawn; may be empty.
    std::function<void(platform::World&)> afterTick;
  };

  /// Runs until the window closes (or the screenshot is written). Returns the exit code; -1
  /// when no window could be opened, so the caller can fall back to the headless run.
  static int Run(GameSession::Settings settings, const Options& options);
};

}  // namespace app
