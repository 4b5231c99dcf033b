// RigidBody: settings, state and forces, forwarded to the body's Bullet object once built.
#include "platform/physics/RigidBody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

using physics_internal::BodyProxy;
using physics_internal::FromBt;
using physics_internal::ToBt;

// Keeps the settings of a body on the component and passes live state and forces to its Bullet
// object. Setters of settings write a field and call Changed, which marks the proxy if there is
// one. Everything that needs the live body goes through Built, which flushes pending changes
// first, so even a plain getter can trigger a rebuild. Until the body is in the world, velocities
// are held in fields and poses come from the transform.
STUNT_REGISTER_COMPONENT(RigidBody, "RigidBody")

RigidBody::~RigidBody() {
  if (proxy_) proxy_->world->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  world().System<PhysicsSystem>().engine().AddBody(*this);
}

void RigidBody::OnDisable() {
  if (proxy_) proxy_->world->RemoveBody(*this);
}

void RigidBody::Changed(bool refilter) {
  if (!proxy_) return;
  proxy_->world->MarkBody(*proxy_, refilter);
}

// The proxy is read again after Flush, since the pointer tested before it may be out of date.
// Callers get null unless the body is actually in the world, and each must have a fallback for
// that.
BodyProxy* RigidBody::Built() const {
  if (!proxy_) return nullptr;
  proxy_->world->Flush();
  return proxy_ && proxy_->inWorld ? proxy_ : nullptr;
}

void RigidBody::SetMass(float kg) {
  // The floor keeps the mass above zero, which AddForce relies on when it divides an impulse by
  // it.
  mass_ = std::max(kg, 1e-4f);
  Changed(false);
}
void RigidBody::SetDrag(float d) {
  drag_ = std::max(d, 0.0f);
  Changed(false);
}
void RigidBody::SetAngularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  Changed(false);
}
void RigidBody::SetMaxAngularVelocity(float w) {
  maxAngularVelocity_ = std::max(w, 0.0f);
}
void RigidBody::SetIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  Changed(true);
}
void RigidBody::SetUseGravity(bool on) {
  useGravity_ = on;
  Changed(false);
}
void RigidBody::SetConstraints(uint32_t f) {
  // The mask and the six flags hold the same facts: code sets the mask, content sets the flags.
  // Both must be written together, or Reflect would rebuild the mask from stale flags.
  constraints_ = f;
  freezePositionX_ = f & kFreezePositionX;
  freezePositionY_ = f & kFreezePositionY;
  freezePositionZ_ = f & kFreezePositionZ;
  freezeRotationX_ = f & kFreezeRotationX;
  freezeRotationY_ = f & kFreezeRotationY;
  freezeRotationZ_ = f & kFreezeRotationZ;
  Changed(false);
}
void RigidBody::SetCenterOfMass(const Vector3& c) {
  centerOfMass_ = c;
  Changed(false);
}
void RigidBody::SetSleepThreshold(float s) {
  sleepThreshold_ = std::max(s, 0.0f);
  Changed(false);
}

Vector3 RigidBody::velocity() const {
  BodyProxy* bp = Built();
  return bp ? FromBt(bp->body->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vector3& v) {
  if (BodyProxy* bp = Built()) {
    // A kinematic body drops the new velocity without any message.
    if (bp->kinematic) return;
    bp->body->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the change
    // would have no visible effect.
    bp->body->activate(true);
  } else {
    velocity_ = v;
  }
}

Vector3 RigidBody::angularVelocity() const {
  BodyProxy* bp = Built();
  return bp ? FromBt(bp->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vector3& w) {
  if (BodyProxy* bp = Built()) {
    if (bp->kinematic) return;
    bp->body->setAngularVelocity(ToBt(w));
    bp->body->activate(true);
  } else {
    angularVelocity_ = w;
  }
}

Vector3 RigidBody::position() const {
  BodyProxy* bp = Built();
  if (!bp) return transform().position();
  const btTransform& t = bp->body->getWorldTransform();
  // Bullet's origin is the centre of mass, so the offset is undone in the body's own frame. With
  // an offset of (0,1,0), no rotation and the body at (5,3,0), the object is at (5,2,0).
  return FromBt(t * -bp->comOffset);
}

Quaternion RigidBody::rotation() const {
  BodyProxy* bp = Built();
  return bp ? FromBt(bp->body->getWorldTransform().getRotation()) : transform().rotation();
}

Vector3 RigidBody::worldCenterOfMass() const {
  BodyProxy* bp = Built();
  return bp ? FromBt(bp->body->getWorldTransform().getOrigin())
            : transform().TransformPoint(centerOfMass_);
}

Vector3 RigidBody::GetPointVelocity(const Vector3& p) const {
  BodyProxy* bp = Built();
  // Adds the spin's share, the cross product of angular velocity and offset: turning at (0,1,0), a
  // point offset by (2,0,0) gains (0,0,-2).
  if (!bp) return velocity_ + glm::cross(angularVelocity_, p - transform().position());
  const btRigidBody& b = *bp->body;
  // Despite its name, the Bullet call takes an offset from the centre of mass in world axes, so no
  // rotation is applied.
  return FromBt(b.getVelocityInLocalPoint(ToBt(p) - b.getWorldTransform().getOrigin()));
}

void RigidBody::AddForce(const Vector3& f, ForceMode mode) {
  BodyProxy* bp = Built();
  if (!bp) {
    // Instant changes are kept for when the body enters the world; forces need a step.
    if (mode == ForceMode::Impulse) velocity_ += f / mass_;
    if (mode == ForceMode::VelocityChange) velocity_ += f;
    return;
  }
  if (bp->kinematic) return;
  btRigidBody& b = *bp->body;
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(ToBt(f));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying by it first gives every body the same
      // acceleration. Force and Acceleration build up until the next step, while the two impulse
      // modes change the velocity at once.
      b.applyCentralForce(ToBt(f * mass_));
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(ToBt(f));
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(ToBt(f * mass_));
      break;
  }
  b.activate(true);
}

void RigidBody::AddRelativeForce(const Vector3& f, ForceMode mode) {
  AddForce(rotation() * f, mode);
}

void RigidBody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
  BodyProxy* bp = Built();
  // Before the body is built only the linear part is kept; the point of application is ignored and
  // no spin is stored.
  if (!bp) return AddForce(f, mode);
  if (bp->kinematic) return;
  btRigidBody& b = *bp->body;
  const btVector3 rel = ToBt(p) - b.getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force:
      b.applyForce(ToBt(f), rel);
      break;
    case ForceMode::Acceleration:
      b.applyForce(ToBt(f * mass_), rel);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(ToBt(f), rel);
      break;
    case ForceMode::VelocityChange:
      b.applyImpulse(ToBt(f * mass_), rel);
      break;
  }
  b.activate(true);
}

void RigidBody::AddTorque(const Vector3& t, ForceMode mode) {
  BodyProxy* bp = Built();
  if (!bp) {
    // An impulse would need the inertia, which is read from the built body, so only a direct
    // change of angular velocity can be kept.
    if (mode == ForceMode::VelocityChange) angularVelocity_ += t;
    return;
  }
  if (bp->kinematic) return;
  btRigidBody& b = *bp->body;
  // Torque for the modes that ignore inertia: world inertia times the wanted change.
  auto inertiaTimes = [&b](const btVector3& w) {
    // Inertia is diagonal only in the body's own axes, so the vector is turned into them, scaled
    // and turned back. Unrotated, with inertia (1,2,3), a wanted change of (0,4,0) needs a torque
    // of (0,8,0).
    const btMatrix3x3 r = b.getWorldTransform().getBasis();
    const btVector3 local = r.transpose() * w;
    return r * (b.getLocalInertia() * local);
  };
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(ToBt(t));
      break;
    case ForceMode::Acceleration:
      b.applyTorque(inertiaTimes(ToBt(t)));
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(ToBt(t));
      break;
    case ForceMode::VelocityChange:
      // Sets the velocity directly, so the angular factor has to be applied by hand: an axis with
      // factor 0 gains nothing.
      b.setAngularVelocity(b.getAngularVelocity() + ToBt(t) * b.getAngularFactor());
      break;
  }
  b.activate(true);
}

void RigidBody::MovePosition(const Vector3& p) {
  if (!proxy_) return transform().SetPosition(p);
  // Only records the target, so position() does not show it straight away, and a second call
  // before it is used replaces the first.
  proxy_->hasMovePosition = true;
  proxy_->movePosition = p;
}

void RigidBody::MoveRotation(const Quaternion& q) {
  if (!proxy_) return transform().SetRotation(q);
  proxy_->hasMoveRotation = true;
  proxy_->moveRotation = glm::normalize(q);
}

bool RigidBody::IsSleeping() const {
  BodyProxy* bp = Built();
  return bp && !bp->kinematic && !bp->body->isActive();
}

void RigidBody::Sleep() {
  BodyProxy* bp = Built();
  if (!bp || bp->kinematic) return;
  // Velocities are cleared first so that the body starts from rest when something wakes it.
  bp->body->setLinearVelocity(btVector3(0, 0, 0));
  bp->body->setAngularVelocity(btVector3(0, 0, 0));
  bp->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (BodyProxy* bp = Built()) bp->body->activate(true);
}

void RigidBody::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("mass", mass_);
  v("drag", drag_);
  v("angularDrag", angularDrag_);
  v("maxAngularVelocity", maxAngularVelocity_);
  v("isKinematic", isKinematic_);
  v("useGravity", useGravity_);
  v("centerOfMass", centerOfMass_);
  v("sleepThreshold", sleepThreshold_);
  v("freezePositionX", freezePositionX_);
  v("freezePositionY", freezePositionY_);
  v("freezePositionZ", freezePositionZ_);
  v("freezeRotationX", freezeRotationX_);
  v("freezeRotationY", freezeRotationY_);
  v("freezeRotationZ", freezeRotationZ_);
  // Content writes the field directly and bypasses SetMass, so the floor is applied again.
  mass_ = std::max(mass_, 1e-4f);
  constraints_ = (freezePositionX_ ? uint32_t(kFreezePositionX) : 0u) |
                 (freezePositionY_ ? uint32_t(kFreezePositionY) : 0u) |
                 (freezePositionZ_ ? uint32_t(kFreezePositionZ) : 0u) |
                 (freezeRotationX_ ? uint32_t(kFreezeRotationX) : 0u) |
                 (freezeRotationY_ ? uint32_t(kFreezeRotationY) : 0u) |
                 (freezeRotationZ_ ? uint32_t(kFreezeRotationZ) : 0u);
  // Passes true as SetIsKinematic does, because content may have changed that flag too.
  Changed(true);
}

}  // namespace platform
