// ReplayCameraRig: where the replay's camera stands and looks, for each of its three views of
// the car being watched — behind it (chase), circling it (orbit), or at the roadside ahead,
// turning to follow it past and moving on once it is gone (trackside).
#pragma once

#include "platform/core/Math.h"
#include "replay/RunRecording.h"

namespace platform {
class Transform;
}

enum class ReplayView { Chase = 0, Orbit = 1, Trackside = 2 };

class ReplayCameraRig {
 public:
  /// Chase: metres behind and above the car.
  static constexpr float kChaseBack = 7.5f;
  static constexpr float kChaseUp = 3;
  /// Orbit: radius, height (m) and turn rate (degrees per second of playback).
  static constexpr float kOrbitRadius = 10;
  static constexpr float kOrbitUp = 3.5f;
  static constexpr float kOrbitRate = 30;
  /// Trackside: a spot this many seconds ahead on the car's path, this far to its side (m);
  /// a new spot once the car is farther than kTracksideRange from it.
  static constexpr float kTracksideAhead = 2.5f;
  static constexpr float kTracksideSide = 9;
  static constexpr float kTracksideUp = 4;
  static constexpr float kTracksideRange = 40;
  /// The field of view of chase and orbit; trackside zooms so that the car keeps filling
  /// about kTracksideFrame metres of the picture, as a roadside camera would (degrees, m).
  static constexpr float kFieldOfView = 60;
  static constexpr float kTracksideFrame = 9;
  static constexpr float kNarrowest = 10;

  /// Starts afresh: the trackside spot is chosen again.
  void Reset() { hasSpot_ = false; }
  /// Puts `camera` where `view` watches car `track` of `run` at `time` seconds; returns the
  /// field of view to show it with (degrees).
  float Place(platform::Transform& camera, ReplayView view, const RunRecording& run, int track,
              float time);

 private:
  platform::Vector3 spot_{0, 0, 0};
  bool hasSpot_ = false;
};
