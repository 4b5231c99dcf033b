// ReplayPlayer: watching the last run again from the result panel. REPLAY fades the level's
// canvas out (the result panel stays shown underneath, so nothing on it starts again), puts
// see-only copies of the run's cars (the player's and the race's rivals) on the course, and plays
// the run back on the replay camera: chase, orbit or trackside, paused or running at half, normal
// or double speed. BACK (the button or the back key) ends it and brings the result panel back as it
// was. The real cars stay where the run left them, only unseen while the replay plays.
//
// Started with a replay file instead (`stuntdrive --replay`), the level scene plays that file
// at once and nothing is recorded; back then quits.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "replay/ReplayCameraRig.h"
#include "replay/RunRecording.h"

class ReplayPlayer : public platform::Component {
  STUNT_COMPONENT(ReplayPlayer, platform::Component)

 public:
  /// The latest replay player; null once its scene is gone.
  static platform::Ref<ReplayPlayer> instance;
  /// The next level scene plays `run` instead of being played (the `--replay` option).
  static void WatchAtStart(std::shared_ptr<const RunRecording> run);

  static void Describe(platform::TypeBuilder<ReplayPlayer>& t);
  void Reflect(platform::FieldVisitor& v) override;

  void OnCreate() override;
  /// With a replay file to watch, the recorder stands down.
  void OnStart() override;
  /// Advances the playback, moves the cars and the camera; the back key ends it.
  void OnFrame() override;

  /// The REPLAY button: plays the last run from its start.
  void Play();
  /// The BACK button: back to the result panel.
  void Back();
  /// 0 chase, 1 orbit, 2 trackside.
  void UseCamera(int view);
  /// Pauses or goes on; at the end of the run, plays it again from the start.
  void TogglePause();
  /// Half speed, or back to normal speed if already at half; Faster the same with double.
  void Slower();
  void Faster();

  /// The run shown, or null.
  const RunRecording* source() const { return source_; }

  // Scene settings.
  platform::Ref<platform::GameObject> replayPanel;
  /// The replay camera's object, above every other camera while it is on.
  platform::Ref<platform::GameObject> replayCamera;
  /// One empty object per car of a run; the copies of the cars are built in them.
  std::vector<platform::Ref<platform::GameObject>> puppets;
  /// Faded out and closed to clicks while the replay plays, and as they were after.
  std::vector<platform::Ref<platform::CanvasGroup>> hideWhilePlaying;
  platform::Ref<platform::Text> clockText;
  platform::Ref<platform::Text> viewText;
  platform::Ref<platform::Text> speedText;
  platform::Ref<platform::Text> pauseText;

  // Run state.
  bool playing = false;
  bool paused = false;
  /// Playback speed: 0.5, 1 or 2.
  float speed = 1;
  /// Seconds into the run.
  float playhead = 0;
  int view = 0;
  /// The playback has reached the run's end.
  bool ended = false;

 private:
  void Start(const RunRecording& run);
  bool BuildPuppets(const RunRecording& run);
  void HideRealCars(bool hide);
  void Place();
  void LogPassedEvents();
  void ShowLabels();

  const RunRecording* source_ = nullptr;
  std::shared_ptr<const RunRecording> file_;
  const RunRecording* puppetsOf_ = nullptr;
  ReplayCameraRig rig_;
  platform::Ref<platform::Camera> lens_;
  std::vector<platform::CanvasGroup::Effect> wasShown_;
  std::vector<platform::Ref<platform::MeshRenderer>> hiddenMeshes_;
  size_t nextEvent_ = 0;
  long shownHundredths_ = -1;
  bool watchingFile_ = false;
  bool fileStarted_ = false;
};
