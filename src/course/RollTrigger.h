// RollTrigger: the trigger volume of a barrel-roll ramp. A player's car that passes it fast
// enough is told to roll: one to three turns by its speed (or the ramp's own count), about an
// axis drawn at random, in the ramp's direction; a voice line cheers it on.
#pragma once

#include <vector>

#include "course/RollDirection.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"

class RollTrigger : public platform::Component {
  STUNT_COMPONENT(RollTrigger, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;

  /// Takes the trigger's own audio source.
  void OnStart() override;
  void OnTriggerEnter(platform::Collider& other) override;

  /// Turns for a car passing at `velocity` (m/s): 1 strictly between 40 and 60, 2 strictly
  /// between 60 and 70, 3 otherwise.
  static int FindRollCountByVelocity(float velocity);

  RollDirection rollDirection = RollDirection::Left;
  /// Axis of the last roll; drawn anew on every pass.
  RollAxies rollRotationAxies = RollAxies::X;
  /// Slowest car that rolls (m/s).
  float minVelocity = 40;
  /// Turns of a roll; taken from the speed when `automaticRollCount` is set.
  int rollCount = 1;
  bool automaticRollCount = true;
  /// One of these plays per roll.
  std::vector<platform::AudioClipRef> voiceOvers;
  platform::Ref<platform::AudioSource> audioSource;
  /// The last axis drawn (0 to 2).
  int rand = 0;
};
