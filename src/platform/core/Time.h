// Time: frame and physics-step timing of the world. Game time runs in scaled seconds; real time
// ignores the time scale.
#pragma once

#include <cstdint>
#include <limits>

namespace platform {

class Time {
 public:
  /// Scaled seconds of this frame (the fixed step inside a physics step).
  float deltaTime() const { return inPhysicsStep_ ? fixedStep_ : deltaTime_; }
  /// Unscaled seconds of this frame, as the driver measured them.
  float realDeltaTime() const { return realDeltaTime_; }
  /// Seconds of game time per physics step (default 0.02 s).
  float fixedStep() const { return fixedStep_; }
  void SetFixedStep(float seconds) { fixedStep_ = seconds > 0 ? seconds : fixedStep_; }
  float timeScale() const { return timeScale_; }
  /// 0 pauses game time; the smallest positive float halts it in practice while keeping it
  /// "running" for code that tests for a zero scale.
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static constexpr float kSmallestScale = std::numeric_limits<float>::denorm_min();
  /// Scaled seconds since the world started.
  double gameTime() const { return gameTime_; }
  /// Unscaled seconds since the world started.
  double realTime() const { return realTime_; }
  /// Frames ticked so far, counting the current one.
  int64_t frameCount() const { return frameCount_; }
  /// Frames per second the front end aims for; -1 means the platform default.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// Longest frame the game advances by; longer real frames are cut to this (seconds).
  static constexpr float kMaximumDelta = 1.0f / 3.0f;
  bool inPhysicsStep() const { return inPhysicsStep_; }

 private:
  friend class World;
  float deltaTime_ = 0;
  float realDeltaTime_ = 0;
  float fixedStep_ = 0.02f;
  float timeScale_ = 1;
  double gameTime_ = 0;
  double realTime_ = 0;
  double physicsAccumulator_ = 0;
  int64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inPhysicsStep_ = false;
};

}  // namespace platform
