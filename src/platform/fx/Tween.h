// Tween: a handle to one running tween of the world's TweenSystem, with the settings chained
// at creation:
//   tweens.Scale(panel, Vector3(1), 0.25f).SetEase(Ease::OutBounce).OnComplete([] { ... });
// A handle whose tween has ended (and was killed) reads as inactive; every call on it is then
// ignored. Handles belong to the world that made them.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/fx/Ease.h"

namespace platform {

class Object;
class TweenSystem;
struct TweenSlot;

enum class LoopType { Restart, Yoyo };
/// Fast turns the short way (slerp); Euler interpolates the angles, so 0 -> 360 spins once.
enum class RotateMode { Fast, Euler };
const EnumInfo& DescribeEnum(LoopType*);

class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  /// Seconds before it starts (the start value is taken when it starts).
  Tween& SetDelay(float seconds);
  /// Number of plays (-1 forever); each further play restarts or reverses (Yoyo).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs in real time, ignoring the time scale (and a pause by time scale 0).
  Tween& SetRealTime(bool real = true);
  /// Kept after completion (to rewind or restart it) when false; killed on completion otherwise.
  Tween& SetAutoKill(bool autoKill);
  Tween& SetRotateMode(RotateMode mode);
  /// Starts from this value instead of the current one.
  Tween& From(const Vector3& value);
  Tween& From(float value);
  /// Called once, when the last loop ends (never for endless loops or a kill).
  Tween& OnComplete(std::function<void()> done);
  /// Skipped when `owner` has been destroyed by then.
  Tween& OnComplete(Object& owner, std::function<void()> done);

  void Play();
  void Pause();
  /// Ends it where it is; with `complete` it jumps to the end and completes first.
  void Kill(bool complete = false);
  /// Back to the start value, paused.
  void Rewind();
  /// From the start value again, delay included.
  void Restart();
  /// Jumps to the end and completes.
  void Complete();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  /// Seconds played in the current loop.
  float elapsed() const;

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint32_t index, uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  TweenSlot* Get() const;

  TweenSystem* system_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace platform
