// CoinActions_CS: the pull towards the magnet.
#include "course/CoinActions_CS.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

// Pushes a coin's rigid body along the line to a magnet. The trigger callbacks record which magnet
// is in range, and each physics step reads that record to apply the force.
STUNT_REGISTER_COMPONENT(CoinActions_CS, "CoinActions_CS")

void CoinActions_CS::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("magnetStrength", magnetStrength);
  v("distanceStretch", distanceStretch);
  v("magnetDirection", magnetDirection);
  v("looseMagnet", looseMagnet);
  v.Runtime("magnetTrans", magnetTrans);
  v.Runtime("magnetInZone", magnetInZone);
}

void CoinActions_CS::OnCreate() {
  body_ = GetComponent<platform::RigidBody>();
  if (!body_) platform::Log::Error("CoinActions_CS: ", gameObject().path(), " has no rigid body !");
}

void CoinActions_CS::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("Magnet")) return;
  // With several magnets, the latest to enter replaces the one before.
  magnetTrans = &other.gameObject();
  magnetInZone = true;
}

void CoinActions_CS::OnTriggerExit(platform::Collider& other) {
  // With looseMagnet off the flag stays set, so the pull goes on at any distance.
  if (other.CompareTag("Magnet") && looseMagnet) magnetInZone = false;
}

void CoinActions_CS::OnPhysicsStep() {
  if (!magnetInZone) return;
  const platform::GameObject* magnet = magnetTrans.Get();
  platform::RigidBody* body = body_.Get();
  if (!magnet || !body) return;
  const platform::Vector3 offset = magnet->transform().position() - transform().position();
  const float d = glm::length(offset);
  if (d < 1e-4f) return;  // on the magnet: no direction to pull in
  // Dividing by `d` makes the force independent of distance: 4 m away, the defaults give a factor
  // of 10 / 4 * 5 = 12.5, and times 4 that is 50.
  body->AddForce(offset *
                 (distanceStretch / d * magnetStrength * static_cast<float>(magnetDirection)));
}
