// FollowCameraLink: what the stunt objects ask of the endless follow camera
// (PlayerFollowCamera): follow whatever now carries the tag "Player" (the loader truck swaps the
// car for itself and back), and the sustained shake around a barrel roll. The camera implements
// it; Find returns null in scenes without one and the callers skip their step.
#pragma once

#include "platform/core/World.h"

class FollowCameraLink {
 public:
  /// Takes the object tagged "Player" as the new target.
  virtual void FindTarget() = 0;
  virtual void StartCameraShakeSustained() = 0;
  virtual void StopCameraShake() = 0;

  /// The follow camera of the loaded scenes, or null. A scene search: call it on events.
  static FollowCameraLink* Find(const platform::World& world) {
    return world.FindFirst<FollowCameraLink>();
  }

 protected:
  ~FollowCameraLink() = default;
};
