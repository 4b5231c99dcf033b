// Pickups: a collectable of the endless road — a coin (pays its value, truncated, into the
// balance and the run's coins), a bolt (every third grants booster time) or a magnet (magnet
// time). Coins fly to the car while the magnet runs; a taken pickup hides and may come back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/fx/AudioSource.h"

class PlayerControl;

enum class PickupsType { COIN = 0, BOLT = 1, MAGNET = 2 };
const platform::EnumInfo& DescribeEnum(PickupsType*);

class Pickups : public platform::Component {
  STUNT_COMPONENT(Pickups, platform::Component)

 public:
  /// Bolts that make one booster.
  static constexpr int kBoltsPerBooster = 3;

  static void Describe(platform::TypeBuilder<Pickups>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(platform::Collider& other) override;

  void Respawn();
  platform::Routine MoveTowardsTarget();
  void OnCoinPicked();
  void OnBoltPicked();
  void OnMagnetPicked();

  PickupsType pickupsType = PickupsType::COIN;
  float pickupValue = 1;
  bool destroyUponUse = true;
  bool respawn = false;
  float respawnAfter = 10;
  bool attractableWithMagnet = false;
  float attractableRadius = 5;
  platform::TemplateRef pickupEffect;
  platform::Vector3 effectSpawnOffset{0, 0, 0};
  platform::Ref<platform::AudioSource> audioPlayer;
  platform::Vector3 initialLocalPos{0, 0, 0};
  platform::Ref<platform::GameObject> thisParent;
  platform::Ref<PlayerControl> player;
  bool consumed = false;
  bool isMoving = false;
};
