// GravityActivator: a trigger that lets objects fall when the player's car drives in: each of
// its rigid bodies stops being kinematic and falls under gravity (rocks onto the road ahead).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

class GravityActivator : public platform::Component {
  STUNT_COMPONENT(GravityActivator, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;

  std::string tagToCompare = "Player";
  std::vector<platform::Ref<platform::RigidBody>> objectsToActivateGravityUpon;
};
