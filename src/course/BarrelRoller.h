// BarrelRoller: the barrel roll of the endless mode's car. Told by a roll ramp to roll, it turns
// the car a number of full turns about one axis, the last turn ending upright, then settles the
// car onto the road height (the height of its spawn point) over 0.3 s, and the run controller
// plays the landing effects; the car drives again and the traffic around it is wrecked. The run
// controller asks for the settle alone when a flight ends (HittoGround).
#pragma once

#include <optional>

#include "course/RollDirection.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

class EndlessRunLink;
class FollowCameraLink;

class BarrelRoller : public platform::Component {
  STUNT_COMPONENT(BarrelRoller, platform::Component)

 public:
  /// Seconds from the last turn to the road height.
  static constexpr float kSettleSeconds = 0.3f;
  /// The jump state ends this long after the landing (s).
  static constexpr float kJumpDelay = 0.5f;

  static void Describe(platform::TypeBuilder<BarrelRoller>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Takes the car's rigid body and its lane-driving component.
  void OnStart() override;
  /// A car hidden in the air (the run ended mid-jump) lost its roll with it: shown again (a
  /// revive), it comes down onto the road and drives on.
  void OnEnable() override;

  /// Starts a roll of `rollCount` turns unless one is under way. The whole roll takes the car's
  /// speed / 50 seconds.
  void DoBarrelRoll(RollAxies axies, RollDirection diection, int rollCount);
  /// Settles the car onto the road height over 0.3 s, then lands it.
  void HittoGround();
  /// The follow camera's sustained shake.
  void DoCameraShake();
  /// Scheduled after a landing: the jump is over and the camera stops shaking.
  void JumpDelay();

  platform::Ref<platform::RigidBody> thisRigidbody;
  /// The car's Euler angles when the roll started (degrees).
  platform::Vector3 initialRotation{0, 0, 0};
  /// A roll is under way; further requests are ignored.
  bool isDoingBarrelRoll = false;
  /// The lane-driving component (a LaneDriverLink): the car's own, else the scene's.
  platform::Ref<platform::Component> pc;

 private:
  platform::Routine Roll(RollAxies axis, RollDirection direction, float duration, int loops);
  /// Moves the car towards `height` over `seconds` (x and z stay), then lands it. Without a
  /// height (no run controller) the car comes down on its own.
  platform::Routine Settle(std::optional<float> height, float seconds);
  /// The height of the current car's spawn point of the run controller, if there is one.
  std::optional<float> RoadHeight() const;

  /// The scene's run controller and follow camera, when it has them.
  EndlessRunLink* Run() const;
  FollowCameraLink* Camera() const;

  /// A roll or a settle is under way: the car has yet to land.
  bool landing_ = false;
  platform::Ref<platform::Component> run_;
  platform::Ref<platform::Component> camera_;
};
