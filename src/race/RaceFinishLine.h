// RaceFinishLine: the finish line as the racers see it. The level's objective hides its finish
// point once the player has crossed it, and a hidden trigger leaves the physics world, so the
// rivals still on the road would never finish and their times would run on. This object copies
// the pose and box of the race's finish (the active object tagged "Finish") when play starts
// and stays live for the whole race: every racer that drives through it has its race completed
// (`TargetReached` of its VehicleStats), the player's car included, at the same moment as its
// own finish. It carries no tag, so the player's car does not take it for a second finish.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class BoxCollider;
}

class RaceFinishLine : public platform::Component {
  STUNT_COMPONENT(RaceFinishLine, platform::Component)

 public:
  /// Looks for the race's finish; until the level has shown it, again every frame.
  void OnStart() override;
  void OnFrame() override;
  /// A racer drove through the line.
  void OnTriggerEnter(platform::Collider& other) override;

  /// Whether the line has been laid over the race's finish.
  bool placed() const { return line_ != nullptr; }

 private:
  /// Lays the line over the active finish, if there is one.
  void Place();

  platform::Ref<platform::BoxCollider> line_;
};
