// CarAudio: the sounds of a car. The engine: a looping clip whose pitch and volume follow the
// revs that a simple gearbox gives for the car's speed and throttle (a held or airborne car
// revs freely with the throttle). The gears split the speed range unevenly, short low gears and
// long high ones, so a car cruising well below its top speed runs at middling revs. The tyres: a
// looping squeal while the car slides sideways. Impacts: a one-shot knock, louder the harder the
// hit, at most one per `impactGap` seconds.
//
// The engine source plays while this component is enabled. It sits beside a CarController (revs
// from its speed, top speed, throttle and wheels on the ground) or beside a bare RigidBody, where
// `topSpeed` gives the speed of full revs and the throttle is taken as half. Pitches: the engine
// clip at pitch 1 is the sound of mid revs.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"

namespace platform {

class CarController;
class RigidBody;

class CarAudio : public Component {
  STUNT_COMPONENT(CarAudio, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnCollisionEnter(const Collision& collision) override;

  Ref<AudioSource> engineSource;
  Ref<AudioSource> skidSource;
  Ref<AudioSource> impactSource;
  AudioClipRef impactClip;
  int gears = 5;
  float idleRpm = 900;
  float maxRpm = 6800;
  /// Engine pitch at idle and at full revs.
  float idlePitch = 0.6f;
  float maxPitch = 1.8f;
  float idleVolume = 0.25f;
  float maxVolume = 0.7f;
  /// Speed of full revs in top gear without a CarController (km/h).
  float topSpeed = 120;
  /// Sideways speed where the squeal starts and where it is at full volume (m/s).
  float skidStart = 3;
  float skidFull = 9;
  /// Closing speed of the softest impact that knocks, and of a knock at full volume (m/s).
  float impactSpeed = 5;
  float impactFull = 20;
  float impactGap = 0.3f;

  /// Revs now, and the gear they are in (0 first).
  float rpm() const { return rpm_; }
  int gear() const { return gear_; }

 private:
  /// Revs the car's state asks for now.
  float TargetRpm(float speedShare, float throttle, bool freeRevving);
  void UpdateSkid(float sideways, bool onGround);

  /// The speed shares where each gear starts (entry g) and ends (entry g + 1), for `gears`.
  const std::vector<float>& GearEnds(int count);

  std::vector<float> gearEnds_;
  CarController* car_ = nullptr;
  RigidBody* body_ = nullptr;
  float rpm_ = 0;
  int gear_ = 0;
  float lastImpact_ = -1e9f;
  bool engineStarted_ = false;
};

}  // namespace platform
