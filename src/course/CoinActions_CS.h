// CoinActions_CS: a physics coin pulled by a magnet object (tagged "Magnet") that comes into
// its trigger: while the magnet is in range, a constant force of distanceStretch x
// magnetStrength newtons pushes the coin towards it (away with magnetDirection -1).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

class CoinActions_CS : public platform::Component {
  STUNT_COMPONENT(CoinActions_CS, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

  float magnetStrength = 5;
  float distanceStretch = 10;
  /// 1 pulls, -1 pushes.
  int magnetDirection = 1;
  /// The pull ends when the magnet leaves the trigger.
  bool looseMagnet = true;
  platform::Ref<platform::GameObject> magnetTrans;
  bool magnetInZone = false;

 private:
  platform::Ref<platform::RigidBody> body_;
};
