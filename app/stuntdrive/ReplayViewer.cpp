// ReplayViewer: a replay file played in the window or headless.
#include "ReplayViewer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/ModeNo.h"
#include "persistence/Scenes.h"
#include "platform/core/Log.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

namespace app {
namespace {

std::string SceneOf(int mode) {
  if (mode == kMegaRamp) return std::string(SceneName(Scenes::MegaRampLevel));
  if (mode == kMultiplayer) return std::string(SceneName(Scenes::MultiPlayerLevel));
  return std::string(SceneName(Scenes::CarrerLevel));
}

/// A fresh private folder under the system's temporary folder; empty when none can be made.
std::filesystem::path ScratchFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "stuntdrive-replay-XXXXXX");
  if (ec || mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

/// Deletes the scratch folder when the viewer is done, however it ends.
struct Scratch {
  std::filesystem::path path;
  ~Scratch() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

int PlayHeadless(GameSession::Settings settings, const std::string& scene, float duration) {
  GameSession session(std::move(settings));
  if (!session.Launch(scene)) return 1;
  // The run's length and the time the level takes to set itself up, with room to spare.
  const int frames = static_cast<int>((duration + 5) * 60);
  for (int i = 0; i < frames; ++i) {
    session.Tick();
    const ReplayPlayer* player = ReplayPlayer::instance.Get();
    if (player && player->ended) break;
  }
  const ReplayPlayer* player = ReplayPlayer::instance.Get();
  if (!player || !player->ended) {
    std::printf("replay: did not play to its end\n");
    return 1;
  }
  std::printf("replay: played to its end, %s\n",
              ReplayRecorder::RaceClock(player->playhead).c_str());
  return 0;
}

}  // namespace

int ReplayViewer::Run(const std::string& file, bool headless, GameSession::Settings settings,
                      DesktopGame::Options desktop, int view) {
  auto run = std::make_shared<RunRecording>();
  if (!ReplayFile::LoadPath(file, *run)) return 1;
  Scratch scratch{ScratchFolder()};
  if (scratch.path.empty()) {
    platform::Log::Error("Replay: no scratch folder to play ", file, " in");
    return 1;
  }
  settings.dataDir = scratch.path;
  settings.level = run->level;
  settings.car = run->car;
  const std::string scene = SceneOf(run->mode);
  std::printf(
      "replay: %s, level %d of mode %d, car %d, %d car(s), %s%s\n", file.c_str(), run->level,
      run->mode, run->car, run->trackCount(), ReplayRecorder::RaceClock(run->duration()).c_str(),
      run->finished ? (", finished in " + ReplayRecorder::RaceClock(run->finishTime)).c_str()
                    : ", not finished");
  const float duration = run->duration();
  ReplayPlayer::WatchAtStart(std::move(run));
  if (!headless) {
    desktop.scene = scene;
    desktop.autopilot = false;
    // Once the playback runs, the camera asked for, as its button would choose it.
    desktop.afterTick = [view, chosen = false](platform::World&) mutable {
      ReplayPlayer* player = ReplayPlayer::instance.Get();
      if (chosen || !player || !player->playing) return;
      player->UseCamera(view);
      chosen = true;
    };
    const int code = DesktopGame::Run(settings, desktop);
    if (code >= 0) return code;
    if (!desktop.screenshot.empty()) return 1;
    platform::Log::Warning("No window could be opened; playing the replay headless");
  }
  return PlayHeadless(std::move(settings), scene, duration);
}

}  // namespace app
