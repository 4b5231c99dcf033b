// ReplayViewer: the `--replay FILE` option — plays a replay file in its level scene, in the
// window or headless (telling the run's events as they pass). It runs on a scratch data folder
// of its own, deleted afterwards, so that watching a replay reads and writes nothing of the
// player's: no save, no preference, no ghost.
#pragma once

#include <string>

#include "GameSession.h"
#include "desktop/DesktopGame.h"

namespace app {

class ReplayViewer {
 public:
  /// Exit code: 0 played, 1 the file is not a replay (logged) or the scene could not start.
  /// In the window the replay starts on camera `view` (0 chase, 1 orbit, 2 trackside), as if
  /// its button were pressed.
  static int Run(const std::string& file, bool headless, GameSession::Settings settings,
                 DesktopGame::Options desktop, int view = 0);
};

}  // namespace app
