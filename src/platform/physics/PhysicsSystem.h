// PhysicsSystem: the world's physics engine. It takes part in each fixed step after the
// components' OnPhysicsStep: it moves bodies teleported or moved by game code, steps the
// simulation by the world's fixed step, writes the bodies' poses back to their transforms and
// then sends the trigger and collision callbacks of that step.
//
// Callbacks go to the enabled components of the collider's object and, when the collider
// belongs to a rigid body on another object, to that object's components too; each receives
// an event once. Every pair of colliders gets one Enter when they start touching, a Stay each
// step they keep touching and one Exit when they part. A collider that is disabled, deactivated
// or destroyed leaves the world silently: no Exit is sent for it (on either side), and when it
// comes back inside a trigger the trigger reports a fresh Enter.
//
// After a scene load a front end asks it to warm up: it reads through the world's step data and
// runs Bullet's step once on a small world of its own, so that the level's first steps find
// the physics code and data in the caches.
#pragma once

#include <cstdint>

#include <memory>

#include "platform/core/WorldSystem.h"

namespace platform {

class World;
namespace physics_internal {
class PhysicsWorld;
}

class PhysicsSystem : public WorldSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  void OnPhysicsStep(float dt) override;

  /// Between frames, after a front end's own work on the last one (drawing it, driving): when a
  /// scene came in since the last call, warms the physics code up. Changes nothing that any
  /// simulation reads. Returns whether it ran.
  bool WarmUpAfterSceneLoad();

  /// Number of pairs touching after the last step (for diagnostics and tests).
  int touchingPairs() const;
  /// Thread CPU time spent in this system's steps so far, in seconds (for benchmarks).
  double stepSeconds() const { return stepSeconds_; }

  /// The engine behind it (engine code only).
  physics_internal::PhysicsWorld& engine() { return *engine_; }

 private:
  World& world_;
  std::unique_ptr<physics_internal::PhysicsWorld> engine_;
  double stepSeconds_ = 0;
  uint32_t scenesWarmed_ = 0;  // the world's scene activations at the last warm-up
};

}  // namespace platform
