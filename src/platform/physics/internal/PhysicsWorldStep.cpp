// PhysicsWorld, the fixed step: moves made by game code into Bullet, the simulation, poses
// back into transforms, then the contact callbacks.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/ChainStamp.h"
#include "platform/physics/internal/PhysicsWorld.h"
#include "platform/physics/internal/PhysicsWorldAccess.h"

namespace platform::physics_internal {

void PhysicsWorld::Step(float dt) {
  if (stepping_ || dt <= 0) return;
  stepping_ = true;
  ++stepCount_;
  if (dt != lastStep_) {
    lastStep_ = dt;
    for (auto& bp : bodies_) MarkBody(*bp);  // damping depends on the step
  }
  Flush();
  SyncBodies(dt);
  SyncColliders();
  Flush();  // re-parented or re-scaled colliders found by the syncs
  // Bullet brings the boxes up to date itself before its collision pass.
  aabbsStale_ = false;
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  FollowBodies();
  aabbsStale_ = true;
  contacts_.Collect(*dispatcher_);
  stepping_ = false;
  contacts_.Deliver();
}

void PhysicsWorld::PrepareQuery() {
  Flush();
  if (aabbsStale_) {
    world_->updateAabbs();
    aabbsStale_ = false;
  }
}

void PhysicsWorld::MoveKinematic(btRigidBody& body, const btTransform& to, float dt) {
  // Bullet derives a kinematic body's velocity from its last pose to this one.
  const btTransform& from = body.getWorldTransform();
  btVector3 v, w;
  btTransformUtil::calculateVelocity(from, to, dt, v, w);
  body.setWorldTransform(to);
  body.setLinearVelocity(v);
  body.setAngularVelocity(w);
}

void PhysicsWorld::CheckBodyColliders(BodyProxy& bp) {
  const Transform& bt = bp.object->transform();
  for (auto* list : {&bp.solids, &bp.triggers}) {
    for (ColliderProxy* cp : *list) {
      if (ChainStamp(&cp->object->transform(), &bt) != cp->stamp ||
          cp->object->layer() != cp->layer) {
        MarkCollider(*cp, true, true);
      }
    }
  }
}

void PhysicsWorld::SyncBodies(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyProxy& bp = *bodies_[i];
    CheckBodyColliders(bp);
    if (!bp.inWorld) continue;
    btRigidBody& body = *bp.body;
    RigidBody& rb = *bp.rb;
    if (bp.object->layer() != bp.layer) {
      BuildBody(bp);  // back into the broadphase under the new layer
    }
    const Transform& t = bp.object->transform();
    const uint64_t stamp = ChainStamp(&t, nullptr);
    const bool moved = stamp != bp.stamp;
    bp.stamp = stamp;
    // Most bodies have their centre of mass at the object's origin: no offset to apply.
    const bool offset = !bp.comOffset.isZero();
    const btTransform com(btQuaternion::getIdentity(), bp.comOffset);
    btTransform target = body.getWorldTransform();
    bool hasTarget = false;
    if (moved) {
      target = offset ? PoseOf(t) * com : PoseOf(t);
      hasTarget = true;
    }
    if (bp.hasMovePosition || bp.hasMoveRotation) {
      btTransform objectPose = offset ? target * com.inverse() : target;
      if (bp.hasMovePosition) objectPose.setOrigin(ToBt(bp.movePosition));
      if (bp.hasMoveRotation) objectPose.setRotation(ToBt(bp.moveRotation));
      target = offset ? objectPose * com : objectPose;
      hasTarget = true;
      bp.hasMovePosition = bp.hasMoveRotation = false;
    }
    if (bp.kinematic) {
      if (hasTarget) {
        MoveKinematic(body, target, dt);
      } else {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
      }
      bp.preVelocity = body.getLinearVelocity();
    } else {
      // A deck that carries the body moves it through contact (friction, the wheels' grip), as
      // a kinematic body does what rests on it; placing it as well would move it twice.
      if (Riding(bp, t, moved) && !bp.hasMovePosition && !bp.hasMoveRotation) hasTarget = false;
      if (hasTarget) {
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        body.activate(true);
      }
      const float maxSpin = rb.maxAngularVelocity();
      const btVector3 spin = body.getAngularVelocity();
      if (maxSpin >= 0 && spin.length2() > maxSpin * maxSpin) {
        body.setAngularVelocity(spin * (maxSpin / spin.length()));
      }
      bp.preVelocity = body.getLinearVelocity();
    }
  }
}

bool PhysicsWorld::Riding(BodyProxy& bp, const Transform& t, bool moved) {
  // Per step, a deck moves far less than this; a parent put somewhere else moves more.
  constexpr btScalar kStepReach = 1;     // metres
  constexpr btScalar kStepTurn = 0.26f;  // radians (15 degrees)
  const Transform* parent = t.parent();
  const bool ownMove = t.version() != bp.ownVersion;
  bp.ownVersion = t.version();
  const btTransform before = bp.carrierPose;
  const bool sameParent = parent == bp.carrier;
  bp.carrier = parent;
  bp.carrierPose = parent ? PoseOf(*parent) : btTransform::getIdentity();
  if (!moved || ownMove || !parent || !sameParent) return false;
  const btTransform delta = bp.carrierPose * before.inverse();
  return delta.getOrigin().length() < kStepReach && delta.getRotation().getAngle() < kStepTurn;
}

void PhysicsWorld::SyncColliders() {
  movedColliders_.clear();
  for (Transform* t : owner_.TakeMovedTransforms()) {
    for (const auto& c : t->gameObject().components()) {
      auto* collider = GameObject::AsA<Collider>(*c);
      if (!collider) continue;
      if (ColliderProxy* cp = PhysicsWorldAccess::Proxy(*collider)) movedColliders_.push_back(cp);
    }
  }
  // In the order of the collider list, so Bullet sees the same sequence of changes whatever
  // order game code moved things in.
  SortBySlot(movedColliders_);
  for (ColliderProxy* cp : movedColliders_) SyncMovedCollider(*cp);
  // Scripted colliders that game code has stopped moving stand still, and sleep: a road piece
  // moved ahead once costs the steps nothing (no box update, no kinematic state) and keeps
  // nothing that rests on it awake, until it is moved again.
  std::erase_if(movingColliders_, [this](ColliderProxy* cp) {
    if (cp->lastMoveStep == stepCount_) return false;
    if (cp->own) {
      cp->own->setLinearVelocity(btVector3(0, 0, 0));
      cp->own->setAngularVelocity(btVector3(0, 0, 0));
      cp->own->forceActivationState(ISLAND_SLEEPING);
    }
    cp->movedThisStep = false;
    return true;
  });
}

void PhysicsWorld::SyncMovedCollider(ColliderProxy& cp) {
  if (cp.owner) {
    // Moved, scaled or re-parented below its body (not just carried by it): build it again.
    const Transform& bt = cp.owner->object->transform();
    if (ChainStamp(&cp.object->transform(), &bt) != cp.stamp || cp.object->layer() != cp.layer) {
      MarkCollider(cp, true, true);
    }
    return;
  }
  if (!cp.own) return;
  btRigidBody& o = *cp.own;
  if (cp.object->layer() != cp.layer) {
    MarkCollider(cp, false, true);
    return;
  }
  const Transform& t = cp.object->transform();
  const uint64_t stamp = ChainStamp(&t, nullptr);
  if (stamp == cp.stamp) return;
  cp.stamp = stamp;
  const uint64_t links = ChainLinks(&t);
  if (links != cp.links) {
    // It may have been put under a rigid body.
    cp.links = links;
    MarkCollider(cp, true, false);
  }
  if (t.lossyScale() != cp.scale) {
    MarkCollider(cp, false, true);
    return;
  }
  btTransform pose = PoseOf(t);
  if (!cp.offset.getOrigin().isZero()) pose.setOrigin(pose(cp.offset.getOrigin()));
  const btTransform& now = o.getWorldTransform();
  if (pose.getOrigin() == now.getOrigin()) {
    // Where it was: nothing to do. A trigger sphere turned in place (a spinning coin) keeps its
    // bounds and its contacts, and has no surface to carry anything: it stays as it is.
    if (pose.getBasis() == now.getBasis()) return;
    if (cp.trigger && cp.built.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
      o.setWorldTransform(pose);
      o.setInterpolationWorldTransform(pose);
      return;
    }
  }
  if (!cp.scripted) {
    // Game code moves this static collider: from now on it is kinematic.
    cp.scripted = true;
    world_->removeRigidBody(&o);
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
    world_->addRigidBody(&o);
  }
  // Bullet takes its velocity from its last pose to this one at the start of the step.
  o.forceActivationState(DISABLE_DEACTIVATION);
  o.setWorldTransform(pose);
  world_->updateSingleAabb(&o);
  cp.lastMoveStep = stepCount_;
  if (!cp.movedThisStep) {
    cp.movedThisStep = true;
    movingColliders_.push_back(&cp);
  }
}

void PhysicsWorld::WriteBack() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyProxy& bp = *bodies_[i];
    if (!bp.inWorld) continue;
    const btRigidBody& body = *bp.body;
    if (!bp.kinematic && !body.isActive()) continue;
    if (bp.kinematic && body.getLinearVelocity().isZero() && body.getAngularVelocity().isZero()) {
      continue;
    }
    const btTransform pose =
        bp.comOffset.isZero()
            ? body.getWorldTransform()
            : body.getWorldTransform() * btTransform(btQuaternion::getIdentity(), -bp.comOffset);
    Transform& t = bp.object->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    bp.stamp = ChainStamp(&t, nullptr);
    bp.ownVersion = t.version();
  }
}

void PhysicsWorld::FollowBodies() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    BodyProxy& bp = *bodies_[i];
    if (!bp.inWorld || bp.triggers.empty()) continue;
    const btRigidBody& body = *bp.body;
    for (ColliderProxy* cp : bp.triggers) {
      if (!cp->own) continue;
      const btTransform pose = body.getWorldTransform() * cp->inBody;
      cp->own->setWorldTransform(pose);
      cp->own->setInterpolationWorldTransform(pose);
    }
  }
}

void PhysicsWorld::AddAction(BodyProxy& bp, btActionInterface* action) {
  if (std::find(bp.actions.begin(), bp.actions.end(), action) == bp.actions.end()) {
    bp.actions.push_back(action);
  }
  world_->removeAction(action);
  world_->addAction(action);
}

void PhysicsWorld::RemoveAction(BodyProxy* bp, btActionInterface* action) {
  world_->removeAction(action);
  if (bp)
    bp->actions.erase(std::remove(bp->actions.begin(), bp->actions.end(), action),
                      bp->actions.end());
}

}  // namespace platform::physics_internal
