// EndlessRunLink: what the stunt objects ask of the endless run controller (GameplayController)
// — the landing effects after a barrel roll, the jump flag that spares the car a hit while it is
// in the air, the spawn points whose height a landing settles onto, the lifter-truck ride and
// the booster time a ramp truck or a loader adds. The run controller implements it; only the
// endless scenes hold one, so elsewhere Find returns null and the callers skip their step.
#pragma once

#include "platform/core/World.h"

namespace platform {
class Transform;
}

class EndlessRunLink {
 public:
  /// The car landed after a roll or a flight.
  virtual void CarAfterJumpEffects() = 0;
  /// Sets the `Jump` flag: the car is in a ramp jump.
  virtual void SetJump(bool on) = 0;
  /// The `spawnPoint` entry of car `index`, or null outside the authored array.
  virtual platform::Transform* SpawnPoint(int index) const = 0;
  /// The lifter truck took the car.
  virtual void LoadTruck() = 0;
  /// Adds booster time; the gauge starts full again (seconds).
  virtual void AddBoosterLifeTime(float timeInSeconds) = 0;

  /// The run controller of the loaded scenes, or null. A scene search: call it on events, not
  /// every frame.
  static EndlessRunLink* Find(const platform::World& world) {
    return world.FindFirst<EndlessRunLink>();
  }

 protected:
  ~EndlessRunLink() = default;
};
