// PlayerControl: the endless car's own driving. The car runs forward by itself towards its top
// speed (the booster's while that lasts) and slides into the lane the LaneManager holds, by
// velocity changes on its rigid body, never by teleports. A touch of traffic costs a hit, slows
// the car after a rear-end hit and dodges it a lane over, and shoves or wrecks the traffic car;
// with the booster or during a jump it wrecks traffic for free.
#pragma once

#include <vector>

#include "endless/CollisionDirection.h"
#include "game/LaneDriverLink.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

class PlayerFx;

class PlayerControl : public platform::Component, public LaneDriverLink {
  STUNT_COMPONENT(PlayerControl, platform::Component)

 public:
  /// Sideways radius (m) around the car in which a landing wrecks traffic.
  static constexpr float kExplosionRadius = 80;
  /// Seconds after a counted hit during which another one neither dodges nor pushes.
  static constexpr float kCollisionGap = 0.2f;

  static void Describe(platform::TypeBuilder<PlayerControl>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  /// Asks the lane manager for the lane the left or right control requests (left wins).
  void SwitchLane();
  /// Wrecks every traffic car within 80 m (the landing of a barrel roll).
  void ExplosionEffectNearestCars() override;
  void EndChangeLane() { sideAcc = backupSideAcc; }
  void UpdateFrequentCollisionTimer();
  /// Spins the wheels by the current speed.
  void Move();

  platform::Ref<platform::RigidBody> this_rb;
  platform::Ref<platform::GameObject> CarWings;
  std::vector<platform::Ref<platform::GameObject>> wheels;
  /// Speed limits, km/h.
  float topSpeed = 120;
  float topSpeedDuringBoost = 180;
  float initialTopSpeed = 120;
  float currentSpeed = 0;
  /// Rates (per second) at which currentSpeed rises to and falls to topSpeed.
  float acceleration = 20;
  float deceleration = 40;
  float speedToDropAfterHit = 40;
  bool isHit = false;
  float trafficHitForce = 10;
  platform::Ref<platform::AudioSource> audioPlayer;
  platform::AudioClipRef clip;
  platform::AudioClipRef Hit;
  platform::Ref<PlayerFx> playerFx;
  float avoidFrequentCollisionTime = -1;
  /// Lane keeping: bands (m) and lateral pushes of the force that keeps the car on its lane.
  float laneDelta = 0.5f;
  float laneDelta2 = 0.1f;
  float sideAcc = 180;
  float sideAcc2 = 40;
  float backupSideAcc = 180;
  float grip = 16;
  int forwardDirectionOnLane = 1;
  float rotCoeff = 0.01f;
  platform::Vector3 prevVel{0, 0, 0};
  platform::Ref<platform::GameObject> laneToGoIn;
  LaneSwitching laneSwitching = LaneSwitching::NONE;

 private:
  void AccelerationFixedUpdate(float dt);
  void LaneChangeFixedUpdate(float dt);
  void PlayOnAudio(const platform::AudioClipRef& sound);
  /// The rear-end dodge: a lane over, toward the road; returns the side handed to the traffic.
  int Dodge();
  void Record(platform::Transform* lane);

  std::vector<platform::Collider*> nearby_;
};
