// CarController: a drivable car on a raycast vehicle. The car's object carries a RigidBody
// (the chassis, with its colliders) and this component; each wheel is a child object listed
// in `wheels`. Inputs are throttle, brake and steering in -1..1 and handbrake in 0..1.
//
// Who drives: with `externallyControlled` set, game code (or an AiRacer) sets the inputs and
// the player's controls are not read. Otherwise, with `playerControl` set, the inputs are read
// every physics step from the keyboard, gamepad axes and on-screen CarInputButtons. With
// neither, the inputs keep what was last set. Switching player control off releases the
// player's inputs (throttle, brake, steering and handbrake go to 0). A held car (a start
// countdown) does not move under anyone's inputs: no drive, the handbrake on, the wheels
// straight; the inputs themselves are kept, so a driver can be waiting for the release.
//
// Keys and on-screen buttons are on or off; steering from them ramps in and out as a thumb
// on a phone's wheel would (`digitalSteerRise`, `digitalSteerFall`), so that a short tap makes
// a small correction. Analogue axes are taken as they are.
//
// The speed never passes `topSpeed` under engine power: the drive fades out over its last
// 2 km/h. Speeds are in km/h, forces in newtons, angles in degrees.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarWheel.h"

namespace platform {

class ParticleSystem;
class RigidBody;

/// How a touch screen steers: on-screen left/right buttons, tilting the device, or an
/// on-screen wheel (tilt and wheel arrive on the Steer axis).
enum class TouchSteering : uint8_t { Buttons = 0, Tilt = 1, Wheel = 2 };
const EnumInfo& DescribeEnum(TouchSteering*);

class CarController : public Component {
  STUNT_COMPONENT(CarController, Component)

  CarController();
  ~CarController() override;

  static void Describe(TypeBuilder<CarController>& t);
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Inputs.
  float throttleInput() const { return throttle_; }
  void SetThrottleInput(float v);
  float brakeInput() const { return brake_; }
  void SetBrakeInput(float v);
  float handbrakeInput() const { return handbrake_; }
  void SetHandbrakeInput(float v);
  float steerInput() const { return steer_; }
  void SetSteerInput(float v);

  bool playerControl() const { return playerControl_; }
  void SetPlayerControl(bool on);
  bool externallyControlled() const { return externallyControlled_; }
  void SetExternallyControlled(bool on) { externallyControlled_ = on; }
  bool held() const { return held_; }
  /// Holds the car where it is (true) or lets its inputs drive it again (false).
  void SetHeld(bool on) { held_ = on; }

  float topSpeed() const { return topSpeed_; }
  void SetTopSpeed(float kmh) { topSpeed_ = kmh < 0 ? 0 : kmh; }
  /// Speed of the chassis (km/h).
  float speed() const;
  /// Speed along the car's forward axis, negative when reversing (km/h).
  float forwardSpeed() const;
  /// Steering angle of the steered wheels now (degrees, positive to the right).
  float steerAngle() const { return currentSteer_; }
  /// Wheels touching the ground after the last step.
  int wheelsOnGround() const;

  /// Puts the car at a pose, at rest.
  void Teleport(const Vector3& position, const Quaternion& rotation);
  /// Stops the car where it is.
  void Stop();

  /// The touch steering of every car (a setting of the process).
  static TouchSteering touchSteering();
  static void SetTouchSteering(TouchSteering mode);
  /// Whether the on-screen controls are in use (set by the menus on touch devices).
  static bool touchControls();
  static void SetTouchControls(bool on);

  // Settings.
  std::vector<CarWheel> wheels;
  /// Drive force of the engine at full throttle, shared by the driven wheels (N).
  float motorForce = 6000;
  float brakeForce = 120;
  float handbrakeForce = 200;
  float reverseSpeed = 30;
  float maxSteerAngle = 35;
  /// Steering angle left at top speed (degrees).
  float highSpeedSteerAngle = 12;
  /// How fast the wheels turn towards the asked angle (degrees per second).
  float steerSpeed = 180;
  /// Key and button steering: how fast it grows towards full lock while held, and how fast it
  /// goes back to straight once released or reversed (share of full lock per second).
  float digitalSteerRise = 2.5f;
  float digitalSteerFall = 5;
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30;
  /// Damping ratios of the springs while they compress and while they extend (0.5 is about
  /// critical for a car on four wheels).
  float suspensionDamping = 0.4f;
  float suspensionRelaxation = 0.5f;
  /// Tyre grip (about the friction coefficient); the handbrake cuts the rear grip.
  float grip = 2.0f;
  float handbrakeGrip = 0.35f;
  /// Lateral forces act this far towards the centre of mass (0..1), which keeps the car upright.
  float rollInfluence = 0.1f;
  /// Braking impulse per wheel and step while no drive is applied (N·s).
  float rollingResistance = 1.5f;

  // Effects (optional). Dust is thrown up behind the car while its tyres slide on the ground,
  // sideways or locked by the handbrake (`dustRate` particles a second from 8 m/s of slide);
  // sparks fly where the car hits something at `sparksSpeed` m/s or more.
  Ref<ParticleSystem> dust;
  float dustRate = 40;
  Ref<ParticleSystem> sparks;
  float sparksSpeed = 6;

 private:
  struct Vehicle;
  void ReadPlayerInput();
  /// The key and button steering after `dt` seconds towards `wanted` (-1, 0 or 1).
  float RampDigitalSteer(float wanted, float dt);
  bool EnsureVehicle();
  void DropVehicle();
  /// Puts the wheel models where the suspension holds the wheels, unless nothing they follow
  /// moved since they were put there.
  void PlaceWheels();

  std::unique_ptr<Vehicle> vehicle_;
  float topSpeed_ = 160;
  float throttle_ = 0, brake_ = 0, handbrake_ = 0, steer_ = 0;
  float currentSteer_ = 0;
  float digitalSteer_ = 0;
  bool playerControl_ = true;
  bool externallyControlled_ = false;
  bool held_ = false;
  bool warnedNoWheels_ = false;
  bool stepped_ = false;
  int onGround_ = 0;
};

}  // namespace platform
