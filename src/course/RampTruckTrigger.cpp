// RampTruckTrigger: the launch.
#include "course/RampTruckTrigger.h"

#include "course/EnteringPlayer.h"
#include "course/LinkedComponent.h"
#include "game/EndlessRunLink.h"
#include "game/LaneDriverLink.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

// Launches the player's car within a single trigger call. The car is posed first, then its lane
// driver is switched off, and lift and velocity follow. Last, the endless run, if there is one,
// gets booster time and its jump flag.
STUNT_REGISTER_COMPONENT(RampTruckTrigger, "RampTruckTrigger")

void RampTruckTrigger::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("_CarPosition", _CarPosition);
  v("Speed", Speed);
  v.Runtime("_playercar", _playercar);
  v.Runtime("_rb", _rb);
}

void RampTruckTrigger::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject* car = EnteringPlayer(other);
  if (!car) return;
  _playercar = car;
  _rb = car->GetComponent<platform::RigidBody>();

  platform::Transform& t = car->transform();
  if (const platform::GameObject* launch = _CarPosition.Get()) {
    t.SetPositionAndRotation(launch->transform().position(), launch->transform().rotation());
  } else {
    platform::Log::Error("RampTruckTrigger: ", gameObject().name(), " has no launch pose !");
  }
  SetLinkedEnabled<LaneDriverLink>(*car, false);
  // The lift follows the up axis of the pose just set, so it must come after it; a step of 0.02 s
  // gives 200 * 0.02 = 4 m.
  t.Translate(t.up() * (kLift * world().time().deltaTime()), platform::Space::World);
  // Replaces the whole velocity, so sideways and vertical speed from before the launch is dropped.
  if (platform::RigidBody* body = _rb.Get()) body->SetVelocity(platform::Vector3(0, 0, Speed));

  if (EndlessRunLink* run = EndlessRunLink::Find(world())) {
    run->AddBoosterLifeTime(kBoosterSeconds);
    run->SetJump(true);
  }
}
