// PhysicsWorld: building proxies, keeping them in step with transforms, and the fixed step.
#include "platform/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/BroadphaseSettle.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/ChainStamp.h"
#include "platform/physics/internal/PhysicsWorldAccess.h"

namespace platform::physics_internal {
namespace {

// Shared by the colliders and bodies of every PhysicsWorld, and raised before use, so the first
// serial handed out is 1.
uint64_t g_serial = 0;

/// Static colliders built in one flush from which they skip Bullet's staging (a scene's worth).
constexpr size_t kSettleBatch = 256;

/// Bullet damping d keeps (1 - d)^dt of the velocity per step; ours divides by (1 + drag dt).
float DampingFor(float drag, float dt) {
  // Without drag nothing is damped, and a zero step would divide by zero in the exponent below.
  if (drag <= 0 || dt <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. With drag 1 and dt 0.02, 1.02^-50 is about 0.37,
  // so d is about 0.63; Bullet then keeps 0.37^0.02, about 0.98 or 1 / 1.02, in that step.
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Bullet scales impulses and forces on each axis by this factor, so 0 freezes an axis and 1 leaves
// it free.
btVector3 AxisFactor(bool fx, bool fy, bool fz) {
  return btVector3(fx ? 0 : 1, fy ? 0 : 1, fz ? 0 : 1);
}

// Removes in constant time by moving the last entry into the gap: dropping slot 1 of five puts the
// entry from slot 4 there and renumbers it to 1. The pop destroys `item`, so each raw pointer to
// it must be gone from the other lists before the call.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
  size_t slot = item->slot;
  if (slot + 1 != list.size()) {
    std::swap(list[slot], list.back());
    list[slot]->slot = slot;
  }
  list.pop_back();
}

}  // namespace

// Once installed, this answers in place of Bullet's own group and mask test. Bullet asks it when
// it forms a pair, not on every step, so a change of layer, owner or kind takes effect only when
// the object enters the broadphase again.
class PhysicsWorld::LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsWorld& w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return w_.NeedsBroadphase(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(World& world) : owner_(world) {
  // Bullet writes through its contact and pair pools when it builds them: at the default 4096
  // entries each that is some 4 MB touched, milliseconds of every scene's first physics use.
  // Our levels keep under a hundred touching pairs (the endless road with traffic: 36); past
  // 1024 Bullet takes them from the heap.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  // Each Bullet part keeps raw pointers to those built before it, so the order here matches the
  // order of the members, which are destroyed in reverse.
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  triggerPairs_ = std::make_unique<TriggerPairAlgorithms>(*dispatcher_);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Static objects never move without us updating their boxes; only active ones need it.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<LayerFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Bit b of row a says whether layers a and b collide; at the start every layer collides with
  // every other and with itself.
  layerMatrix_.fill(0xFFFFFFFFu);
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
  // Damping depends on the step length, so bodies built before the first step need a value here.
  lastStep_ = world.time().fixedStep();
}

// The proxy lists are declared after world_ and so are destroyed before it: the objects must leave
// Bullet here, or it would be left with pointers to freed bodies. Clearing each component's proxy
// makes a late RemoveCollider or RemoveBody return at once.
PhysicsWorld::~PhysicsWorld() {
  // Components unregister before the world's systems go; whatever is left is dropped here.
  for (auto& cp : colliders_) {
    RemoveOwnObject(*cp);
    WatchMoves(*cp, false);
    PhysicsWorldAccess::Proxy(*cp->collider) = nullptr;
  }
  for (auto& bp : bodies_) {
    if (bp->inWorld) world_->removeRigidBody(bp->body.get());
    PhysicsWorldAccess::Proxy(*bp->rb) = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Registration.

void PhysicsWorld::AddCollider(Collider& c) {
  // Only registers the collider; its owner, shape and Bullet object are worked out at the next
  // Flush.
  auto cp = std::make_unique<ColliderProxy>();
  cp->collider = &c;
  cp->object = &c.gameObject();
  cp->world = this;
  cp->serial = ++g_serial;
  cp->slot = colliders_.size();
  PhysicsWorldAccess::Proxy(c) = cp.get();
  // The pending list may take the pointer already, since moving the unique_ptr into colliders_
  // does not move the proxy itself.
  MarkCollider(*cp, true, true);
  colliders_.push_back(std::move(cp));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderProxy* cp = PhysicsWorldAccess::Proxy(c);
  if (!cp) return;
  // From here to SwapRemove, every list that may hold this raw pointer lets go of it, because
  // SwapRemove frees the proxy. The flags spare a search of lists it is not on.
  contacts_.Forget(cp);
  DetachFromOwner(*cp);
  RemoveOwnObject(*cp);
  WatchMoves(*cp, false);
  if (cp->pending) std::erase(pendingColliders_, cp);
  if (cp->movedThisStep) std::erase(movingColliders_, cp);
  if (!settling_.empty()) std::erase(settling_, cp);
  PhysicsWorldAccess::Proxy(c) = nullptr;
  SwapRemove(colliders_, cp);
}

void PhysicsWorld::AddBody(RigidBody& rb) {
  auto bp = std::make_unique<BodyProxy>();
  bp->rb = &rb;
  bp->world = this;
  bp->object = &rb.gameObject();
  bp->slot = bodies_.size();
  bp->serial = ++g_serial;
  // Starts massless with the empty shape and outside the world; BuildBody gives it its real shape,
  // mass and pose at the next Flush and adds it.
  bp->body = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &bp->empty));
  // The user pointer and index are the way back from a Bullet object to its proxy, for the layer
  // filter, ColliderOf and BodyOf.
  bp->body->setUserPointer(bp.get());
  bp->body->setUserIndex(kBodyObject);
  // RemoveBody stores these velocities, so a dynamic body that is disabled and enabled again
  // carries on at its old speed.
  bp->body->setLinearVelocity(ToBt(PhysicsWorldAccess::StoredVelocity(rb)));
  bp->body->setAngularVelocity(ToBt(PhysicsWorldAccess::StoredAngularVelocity(rb)));
  PhysicsWorldAccess::Proxy(rb) = bp.get();
  MarkBody(*bp);
  bodies_.push_back(std::move(bp));
  // Colliders below it that are already in the world now belong to it.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    // Only the owner is marked: ResolveOwner asks for a new shape if the owner really changes, so
    // a collider under a nearer body is left as built.
    if (ColliderProxy* cp = PhysicsWorldAccess::Proxy(*c)) MarkCollider(*cp, true, false);
  }
}

void PhysicsWorld::RemoveBody(RigidBody& rb) {
  BodyProxy* bp = PhysicsWorldAccess::Proxy(rb);
  if (!bp) return;
  PhysicsWorldAccess::StoredVelocity(rb) = FromBt(bp->body->getLinearVelocity());
  PhysicsWorldAccess::StoredAngularVelocity(rb) = FromBt(bp->body->getAngularVelocity());
  // Its colliders find their new owner (or become static) at the next flush.
  for (auto* list : {&bp->solids, &bp->triggers}) {
    for (ColliderProxy* cp : *list) {
      // The owner is cleared by hand because DetachFromOwner would erase from the list being
      // walked and mark the dying body for a rebuild.
      cp->owner = nullptr;
      cp->childIndex = -1;
      // The shape must be marked too: with the owner already null, ResolveOwner returns early when
      // it finds no other body, and the collider would never get its own static object.
      MarkCollider(*cp, true, true);
    }
  }
  // Walks backwards because removal shrinks the list and moves entries about. A constraint refers
  // to its bodies directly, so none may outlive this one.
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i) {
    btTypedConstraint* tc = world_->getConstraint(i);
    if (&tc->getRigidBodyA() == bp->body.get() || &tc->getRigidBodyB() == bp->body.get()) {
      world_->removeConstraint(tc);
    }
  }
  for (btActionInterface* a : bp->actions) world_->removeAction(a);
  if (bp->inWorld) world_->removeRigidBody(bp->body.get());
  if (bp->pending) std::erase(pendingBodies_, bp);
  PhysicsWorldAccess::Proxy(rb) = nullptr;
  SwapRemove(bodies_, bp);
}

// ---------------------------------------------------------------------------------------------
// Building.

void PhysicsWorld::MarkCollider(ColliderProxy& cp, bool owner, bool shape) {
  // Requests add up in the flags while the list keeps one entry: an owner mark followed by a shape
  // mark gives a single entry with both set.
  cp.ownerDirty |= owner;
  cp.shapeDirty |= shape;
  if (cp.pending) return;
  cp.pending = true;
  pendingColliders_.push_back(&cp);
}

void PhysicsWorld::MarkBody(BodyProxy& bp, bool refilter) {
  bp.rebuild = true;
  bp.refilter |= refilter;
  if (bp.pending) return;
  bp.pending = true;
  pendingBodies_.push_back(&bp);
}

void PhysicsWorld::Flush() {
  // Owners first (a collider may have moved under another body), then shapes, then bodies;
  // each pass may mark more for the passes after it. Each pass goes in list order, as Bullet
  // first saw the objects, so that rebuilds reach it in the same sequence on every run.
  SortBySlot(pendingColliders_);
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    if (pendingColliders_[i]->ownerDirty) ResolveOwner(*pendingColliders_[i]);
  }
  for (size_t i = 0; i < pendingColliders_.size(); ++i) {
    ColliderProxy& cp = *pendingColliders_[i];
    // Dropped before the build, so that a mark made during it is queued again; the index loop
    // still reaches entries appended meanwhile, where an iterator could be invalidated.
    cp.pending = false;
    if (cp.shapeDirty) BuildCollider(cp);
  }
  pendingColliders_.clear();
  // A level's course, known to stand still, goes straight into the broadphase's still tree; a
  // few at a time (pooled pieces put out and taken in as a run goes) keep Bullet's own staging.
  if (settling_.size() >= kSettleBatch) {
    for (ColliderProxy* cp : settling_) {
      // RemoveOwnObject does not touch settling_, so an entry may have lost its object since it
      // was listed.
      if (cp->own && cp->inWorld) SettleInBroadphase(*broadphase_, *cp->own);
    }
  }
  settling_.clear();
  SortBySlot(pendingBodies_);
  for (size_t i = 0; i < pendingBodies_.size(); ++i) {
    BodyProxy& bp = *pendingBodies_[i];
    bp.pending = false;
    if (bp.rebuild || bp.refilter) BuildBody(bp);
  }
  pendingBodies_.clear();
}

void PhysicsWorld::ResolveOwner(ColliderProxy& cp) {
  // Climbs from the collider's own object towards the root, and the nearest body with a proxy
  // wins; a RigidBody that is not registered is passed over.
  cp.ownerDirty = false;
  BodyProxy* found = nullptr;
  for (const Transform* t = &cp.object->transform(); t && !found; t = t->parent()) {
    for (RigidBody* rb : t->gameObject().GetComponents<RigidBody>()) {
      if (BodyProxy* bp = PhysicsWorldAccess::Proxy(*rb)) {
        found = bp;
        break;
      }
    }
  }
  if (found == cp.owner) return;
  DetachFromOwner(cp);
  cp.owner = found;
  cp.shapeDirty = true;  // it is on the pending list being flushed
}

void PhysicsWorld::DetachFromOwner(ColliderProxy& cp) {
  BodyProxy* bp = cp.owner;
  if (!bp) return;
  for (auto* list : {&bp->solids, &bp->triggers}) {
    list->erase(std::remove(list->begin(), list->end(), &cp), list->end());
  }
  cp.owner = nullptr;
  cp.childIndex = -1;
  MarkBody(*bp);
}

void PhysicsWorld::BuildCollider(ColliderProxy& cp) {
  cp.shapeDirty = false;
  Collider& c = *cp.collider;
  ShapeDesc desc;
  c.DescribeShape(desc);
  cp.scale = cp.object->transform().lossyScale();
  cp.trigger = c.isTrigger();
  cp.layer = cp.object->layer();
  BodyProxy* bp = cp.owner;
  // Only a solid on a dynamic body counts as moving here; triggers and the colliders of kinematic
  // bodies may keep a concave mesh.
  const bool moving = bp && !bp->rb->isKinematic() && !cp.trigger;
  if (moving && desc.kind == ShapeDesc::Kind::Mesh && !desc.convex && !cp.warnedConcave) {
    cp.warnedConcave = true;
    Log::Warning("MeshCollider on ", cp.object->name(),
                 " moves with a rigid body, so its convex hull is used");
  }
  // The old object points at the old shape, so it goes before cp.built is replaced.
  RemoveOwnObject(cp);
  cp.built = MakeShape(desc, cp.scale, moving, cp.object->name());
  // PoseOf carries no scale, so the centre is scaled here: a centre of (0, 1, 0) on an object
  // scaled by 2 gives an offset of (0, 2, 0).
  cp.offset = btTransform(btQuaternion::getIdentity(), ToBt(desc.center * cp.scale));
  if (bp) {
    auto* list = cp.trigger ? &bp->triggers : &bp->solids;
    auto* otherList = cp.trigger ? &bp->solids : &bp->triggers;
    // A collider switched between solid and trigger changes lists, and must never be on both.
    otherList->erase(std::remove(otherList->begin(), otherList->end(), &cp), otherList->end());
    if (std::find(list->begin(), list->end(), &cp) == list->end()) list->push_back(&cp);
    MarkBody(*bp);
    cp.stamp = ChainStamp(&cp.object->transform(), &bp->object->transform());
  } else {
    cp.stamp = ChainStamp(&cp.object->transform(), nullptr);
    cp.links = ChainLinks(&cp.object->transform());
  }
  // A solid with a body becomes part of that body's shape in BuildBody; static colliders and
  // triggers need an object of their own.
  if (!bp || cp.trigger) AddOwnObject(cp);
  WatchMoves(cp, bp == nullptr);
}

void PhysicsWorld::WatchMoves(ColliderProxy& cp, bool on) {
  // Keeps Watch and Unwatch calls paired, however often a rebuild asks for the same state.
  if (cp.watched == on) return;
  cp.watched = on;
  if (on) {
    cp.object->transform().Watch();
  } else {
    cp.object->transform().Unwatch();
  }
}

void PhysicsWorld::AddOwnObject(ColliderProxy& cp) {
  RemoveOwnObject(cp);
  if (!cp.built.shape) return;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, cp.built.shape.get());
  // Bullet by default multiplies the values of the two touching objects, so storing roots gives
  // their geometric mean: 0.9 against 0.4 comes to 0.6. The floor at 0 keeps a negative setting
  // from becoming NaN.
  info.m_friction = std::sqrt(std::max(0.0f, cp.collider->friction()));
  info.m_restitution = std::sqrt(std::max(0.0f, cp.collider->bounciness()));
  cp.own = std::make_unique<btRigidBody>(info);
  btRigidBody& o = *cp.own;
  o.setUserPointer(&cp);
  o.setUserIndex(kColliderObject);
  int flags = o.getCollisionFlags();
  if (cp.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (cp.owner || cp.scripted) {
    // A trigger that follows its body is placed by us after each step and pushes nothing: it
    // stays flagged static, so Bullet works out no kinematic velocity for it every step, and
    // awake, so its box follows.
    if (!cp.owner) {
      flags =
          (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Must come before addRigidBody, which puts static objects to sleep unless their deactivation
    // is disabled.
    o.setActivationState(DISABLE_DEACTIVATION);
  }
  o.setCollisionFlags(flags);
  // For a trigger on a body, inBody may still date from an earlier build; BuildCollider has marked
  // the body, so BuildBody computes it afresh and places the object again in the same flush.
  btTransform pose = cp.owner ? cp.owner->body->getWorldTransform() * cp.inBody
                              : PoseOf(cp.object->transform()) * cp.offset;
  o.setWorldTransform(pose);
  // Bullet derives a kinematic object's velocity from the gap between these two transforms, so
  // equal ones keep it from appearing to jump on arrival.
  o.setInterpolationWorldTransform(pose);
  world_->addRigidBody(&o);
  if (!cp.owner && !cp.scripted) settling_.push_back(&cp);
  cp.inWorld = true;
}

void PhysicsWorld::RemoveOwnObject(ColliderProxy& cp) {
  if (!cp.own) return;
  if (cp.inWorld) world_->removeRigidBody(cp.own.get());
  cp.inWorld = false;
  cp.own.reset();
}

void PhysicsWorld::BuildBody(BodyProxy& bp) {
  bp.rebuild = bp.refilter = false;
  RigidBody& rb = *bp.rb;
  btRigidBody& body = *bp.body;
  // Taking the body out and adding it again makes Bullet form its pairs anew under the current
  // layer and kinematic state. The btRigidBody itself is kept, and a dynamic one keeps its
  // velocity.
  if (bp.inWorld) world_->removeRigidBody(&body);
  bp.inWorld = false;
  bp.kinematic = rb.isKinematic();
  bp.layer = bp.object->layer();
  bp.comOffset = ToBt(rb.centerOfMass());
  const Transform& bt = bp.object->transform();
  // Bullet turns a body about its origin, so the origin is put at the centre of mass. With a
  // centre of (0, -0.5, 0), an uncentred collider on the same object sits at (0, 0.5, 0) in the
  // body.
  const btTransform bodyPose = PoseOf(bt) * btTransform(btQuaternion::getIdentity(), bp.comOffset);
  const btTransform toBody = bodyPose.inverse();

  // The solid colliders with a shape, in compound child order.
  bp.children.clear();
  // One bit per layer in use: a body on layer 0 with a solid on layer 4 gives binary 10001.
  bp.layerUnion = 1u << bp.layer;
  for (ColliderProxy* cp : bp.solids) {
    cp->childIndex = -1;
    if (!cp->built.shape) continue;
    cp->inBody = toBody * PoseOf(cp->object->transform()) * cp->offset;
    // The index must equal the child's position in the compound, since ColliderOf uses Bullet's
    // child index to look into bp.children.
    cp->childIndex = static_cast<int>(bp.children.size());
    bp.children.push_back(cp);
    bp.layerUnion |= 1u << cp->layer;
  }
  btCollisionShape* shape = &bp.empty;
  bp.compound.reset();
  // A lone child at the body's origin, turned by less than about 0.16 degrees, is used directly
  // without a compound. The absolute value is needed because q and -q are the same rotation.
  const bool single = bp.children.size() == 1 &&
                      bp.children[0]->inBody.getOrigin().length2() < 1e-12f &&
                      std::abs(bp.children[0]->inBody.getRotation().getW()) > 0.999999f;
  if (single) {
    shape = bp.children[0]->built.shape.get();
  } else if (!bp.children.empty()) {
    bp.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bp.children.size()));
    for (ColliderProxy* cp : bp.children) {
      bp.compound->addChildShape(cp->inBody, cp->built.shape.get());
    }
    shape = bp.compound.get();
  }
  body.setCollisionShape(shape);

  // Bullet takes mass 0 as immovable, so a dynamic body is kept at 0.0001 or more.
  const float mass = bp.kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (shape == &bp.empty) {
      // The empty shape has no extent to compute from, and zero inertia would stop the body from
      // turning. This is a solid sphere of radius 1: mass 10 gives 4 on each axis.
      inertia.setValue(mass * 0.4f, mass * 0.4f, mass * 0.4f);
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  body.setMassProps(mass, inertia);
  // Read after setMassProps, which raises the static flag for mass 0; a kinematic body has to lose
  // it again.
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (bp.kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
    // Has to be forced: setActivationState does not leave DISABLE_DEACTIVATION, and a body that
    // was kinematic would never sleep.
    body.forceActivationState(ACTIVE_TAG);
  }
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  // A Bullet body has one friction and one restitution, so the first child speaks for the whole
  // compound.
  const float friction = bp.children.empty() ? 0.6f : bp.children[0]->collider->friction();
  const float bounce = bp.children.empty() ? 0.0f : bp.children[0]->collider->bounciness();
  body.setFriction(std::sqrt(std::max(0.0f, friction)));
  body.setRestitution(std::sqrt(std::max(0.0f, bounce)));
  body.setDamping(DampingFor(rb.drag(), lastStep_), DampingFor(rb.angularDrag(), lastStep_));
  const uint32_t f = rb.constraints();
  body.setLinearFactor(
      AxisFactor(f & kFreezePositionX, f & kFreezePositionY, f & kFreezePositionZ));
  body.setAngularFactor(
      AxisFactor(f & kFreezeRotationX, f & kFreezeRotationY, f & kFreezeRotationZ));
  const float sleep = rb.sleepThreshold();
  body.setSleepingThresholds(sleep, sleep);
  body.setWorldTransform(bodyPose);
  body.setInterpolationWorldTransform(bodyPose);
  // Keeps addRigidBody and the world's setGravity from overwriting the gravity that ApplyGravity
  // sets, which is zero for bodies that opt out.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  ApplyGravity(bp);
  world_->addRigidBody(&body);
  bp.inWorld = true;
  bp.stamp = ChainStamp(&bt, nullptr);

  for (ColliderProxy* cp : bp.triggers) {
    cp->inBody = toBody * PoseOf(cp->object->transform()) * cp->offset;
    // Creates nothing when the collider has no shape, hence the second check.
    if (!cp->own) AddOwnObject(*cp);
    if (cp->own) {
      cp->own->setWorldTransform(bodyPose * cp->inBody);
      cp->own->setInterpolationWorldTransform(bodyPose * cp->inBody);
    }
  }
  for (btActionInterface* a : bp.actions) {
    // addAction appends without looking for duplicates, so an action left in the list would run
    // twice in each step.
    world_->removeAction(a);
    world_->addAction(a);
  }
}

void PhysicsWorld::ApplyGravity(BodyProxy& bp) {
  bp.body->setGravity(bp.rb->useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (auto& bp : bodies_) {
    ApplyGravity(*bp);
    // A sleeping body would otherwise hang where it is under the new gravity. Kinematic bodies
    // keep their DISABLE_DEACTIVATION state through this call.
    bp->body->activate(true);
  }
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Layer collision between ", a, " and ", b, " refused: layers are 0..31");
    return;
  }
  auto set = [&](int x, int y) {
    // Set in both rows to keep the matrix symmetric: parting layers 2 and 4 clears bit 4 of row 2
    // and bit 2 of row 4.
    layerMatrix_[x] = collide ? (layerMatrix_[x] | (1u << y)) : (layerMatrix_[x] & ~(1u << y));
  };
  set(a, b);
  set(b, a);
  // Pairs are made when objects enter the broadphase: put everything back in to filter anew.
  for (auto& bp : bodies_) MarkBody(*bp, true);
  for (auto& cp : colliders_) {
    // Solids within a body have no object of their own and are filtered again with the body; for
    // the others a shape mark removes and re-adds the object at the next Flush.
    if (cp->own) MarkCollider(*cp, false, true);
  }
}

bool PhysicsWorld::NeedsBroadphase(const btCollisionObject* a, const btCollisionObject* b) const {
  struct Info {
    const BodyProxy* owner = nullptr;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
  };
  auto info = [](const btCollisionObject* o, Info& out) {
    if (o->getUserIndex() == kBodyObject) {
      auto* bp = static_cast<const BodyProxy*>(o->getUserPointer());
      // A body never counts as a trigger, because its trigger colliders are separate objects that
      // name it as owner.
      out = {bp, bp->layer, false, !bp->kinematic};
      return true;
    }
    if (o->getUserIndex() == kColliderObject) {
      auto* cp = static_cast<const ColliderProxy*>(o->getUserPointer());
      out = {cp->owner, cp->layer, cp->trigger, false};
      return true;
    }
    return false;
  };
  Info ia, ib;
  // An object with neither index has no proxy to judge by, so it may pair with anything.
  if (!info(a, ia) || !info(b, ib)) return true;
  if (ia.owner && ia.owner == ib.owner) return false;  // parts of one body
  if (!ia.owner && !ib.owner) return false;            // two static colliders
  if (!LayersCollide(ia.layer, ib.layer)) return false;
  // Solids touch only when one of them is a dynamic body.
  if (!ia.trigger && !ib.trigger && !ia.dynamic && !ib.dynamic) return false;
  return true;
}

btTransform PhysicsWorld::PoseOf(const Transform& t) {
  return ToBt(t.position(), t.rotation());
}

ColliderProxy* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderObject) {
    return static_cast<ColliderProxy*>(o->getUserPointer());
  }
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* bp = static_cast<BodyProxy*>(o->getUserPointer());
  if (bp->children.empty()) return nullptr;
  // Without a compound, or with an index out of range, the first child answers; a body with no
  // children gives null.
  if (bp->compound && childIndex >= 0 && childIndex < static_cast<int>(bp->children.size())) {
    return bp->children[static_cast<size_t>(childIndex)];
  }
  return bp->children[0];
}

BodyProxy* PhysicsWorld::BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<BodyProxy*>(o->getUserPointer());
  if (o->getUserIndex() == kColliderObject) {
    // Null for a static collider; a trigger on a body gives that body.
    return static_cast<ColliderProxy*>(o->getUserPointer())->owner;
  }
  return nullptr;
}

}  // namespace platform::physics_internal
