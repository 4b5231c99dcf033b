// RollTrigger: the speed test, the turn count, the random axis and the voice line.
#include "course/RollTrigger.h"

#include <glm/geometric.hpp>

#include "course/BarrelRoller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/Services.h"

// Starts a barrel roll when a player's car enters the trigger. OnTriggerEnter filters by tag,
// roller and speed, settles the turn count, draws an axis and passes the result to the car's
// BarrelRoller before it picks a voice line. The count and the axis are written back to the
// fields, which therefore keep the values of the last accepted pass.
STUNT_REGISTER_COMPONENT(RollTrigger, "RollTrigger")

void RollTrigger::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("rollDirection", rollDirection);
  v.Runtime("rollRotationAxies", rollRotationAxies);
  v("minVelocity", minVelocity);
  v("rollCount", rollCount);
  v("automaticRollCount", automaticRollCount);
  v("voiceOvers", voiceOvers);
  v.Runtime("audioSource", audioSource);
  v.Runtime("rand", rand);
}

void RollTrigger::OnStart() {
  audioSource = GetComponent<platform::AudioSource>();
}

int RollTrigger::FindRollCountByVelocity(float velocity) {
  if (velocity > 40 && velocity < 60) return 1;
  if (velocity > 60 && velocity < 70) return 2;
  return 3;
}

void RollTrigger::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& root = other.transform().root().gameObject();
  if (!root.CompareTag("Player")) return;
  BarrelRoller* roller = root.GetComponent<BarrelRoller>();
  if (!roller) {
    platform::Log::Info("No BarrelRoll Component Found On Triggered Object ", root.name());
    return;
  }
  const platform::RigidBody* body = other.attachedRigidbody();
  // A collider without a rigid body counts as standing still, so the default minimum of 40 turns
  // it away.
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  if (speed < minVelocity) return;

  if (automaticRollCount) rollCount = FindRollCountByVelocity(speed);
  // Neutral overrides the count from either source: at speed 65 the automatic 2 becomes 1.
  if (rollDirection == RollDirection::Neutral) rollCount = 1;
  rand = world().services().random.Range(0, 3);
  rollRotationAxies = static_cast<RollAxies>(rand);
  roller->DoBarrelRoll(rollRotationAxies, rollDirection, rollCount);

  platform::AudioSource* source = audioSource.Get();
  // The empty test has to come before the draw, which needs at least one clip to pick from. A line
  // still playing is left to finish.
  if (source && !voiceOvers.empty() && !source->isPlaying()) {
    const int pick = world().services().random.Range(0, static_cast<int>(voiceOvers.size()));
    source->PlayOneShot(voiceOvers[static_cast<size_t>(pick)].Get());
  }
}
