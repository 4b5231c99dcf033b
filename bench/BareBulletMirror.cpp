// BareBulletMirror: copying our Bullet objects and vehicles into a plain Bullet world.
#include "BareBulletMirror.h"

#include <cstdio>

#include "platform/physics/internal/BodyProxy.h"
#include "platform/physics/internal/BroadphaseSettle.h"
#include "platform/physics/internal/ColliderProxy.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace pi = platform::physics_internal;

namespace {

/// The body that a trigger of ours follows, or null.
const pi::BodyProxy* OwnerOf(const btCollisionObject& o) {
  // The user index tells which proxy type sits behind the user pointer, so it has to be checked
  // before the cast.
  if (o.getUserIndex() != pi::kColliderObject) return nullptr;
  return static_cast<const pi::ColliderProxy*>(o.getUserPointer())->owner;
}

// An object that carries neither of our proxies counts as layer 0.
int LayerOf(const btCollisionObject& o) {
  if (o.getUserIndex() == pi::kBodyObject) {
    return static_cast<const pi::BodyProxy*>(o.getUserPointer())->layer;
  }
  if (o.getUserIndex() == pi::kColliderObject) {
    return static_cast<const pi::ColliderProxy*>(o.getUserPointer())->layer;
  }
  return 0;
}

}  // namespace

BareBulletMirror::BareBulletMirror(pi::PhysicsWorld& ours) : ours_(ours), layerBit_(32, -1) {
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  world_->setGravity(ours.bullet().getGravity());
  // As ours: sleeping and static objects keep their boxes until moved.
  world_->setForceUpdateAllAabbs(false);
  // The first sync fills the plain world through the same path as later ones, so world_ must exist
  // by now.
  SyncFromOurs();
}

// The maps are declared after world_ and so are destroyed before it. Everything is taken out of
// the world first, or it would be left with dangling pointers. Vehicles go before bodies, since a
// vehicle points at its chassis.
BareBulletMirror::~BareBulletMirror() {
  for (auto& [ours, v] : vehicles_) world_->removeAction(v.bare.get());
  for (auto& [ours, b] : bodies_) world_->removeRigidBody(b.bare.get());
}

void BareBulletMirror::LearnLayers() {
  // A layer first seen now (pooled traffic put on the road) gets its bits, and every copy's
  // mask learns them before the new objects come in, so they pair as in our world.
  const btCollisionObjectArray& all = ours_.bullet().getCollisionObjectArray();
  bool learned = false;
  for (int i = 0; i < all.size(); ++i) {
    // The mask keeps the index inside the 32 entries of layerBit_: layer 33 would land on entry 1.
    const int layer = LayerOf(*all[i]) & 31;
    if (layerBit_[size_t(layer)] >= 0) continue;
    // Sixteen is the limit because each layer takes two of the 32 filter bits: 0 to 15 for dynamic
    // objects, 16 to 31 for fixed ones.
    if (nextBit_ == 16) {
      std::fprintf(stderr, "BareBulletMirror: more than 16 layers in use, layer %d shares a bit\n",
                   layer);
      layerBit_[size_t(layer)] = 0;
      continue;
    }
    layerBit_[size_t(layer)] = nextBit_++;
    learned = true;
  }
  if (!learned) return;
  for (auto& [ours, b] : bodies_) {
    int group = 0, mask = 0;
    FilterOf(*ours, group, mask);
    // The filter is written straight into the broadphase proxy, which spares removing and adding
    // the body again. Bullet reads it when a new overlap is found.
    if (btBroadphaseProxy* proxy = b.bare->getBroadphaseHandle()) {
      proxy->m_collisionFilterGroup = group;
      proxy->m_collisionFilterMask = mask;
    }
  }
}

void BareBulletMirror::FilterOf(const btCollisionObject& ours, int& group, int& mask) const {
  const int layer = LayerOf(ours) & 31;
  // A trigger that follows a body senses still objects too, as a moving one does.
  const bool fixed = ours.isStaticOrKinematicObject() && !OwnerOf(ours);
  // The layer must already have its bit, as -1 would make a negative shift. LearnLayers therefore
  // runs before FilterOf is used on new objects.
  const int own = layerBit_[size_t(layer)];
  // With bit 2, a dynamic object gets group 1 << 2 and a fixed one 1 << 18.
  group = 1 << (own + (fixed ? 16 : 0));
  mask = 0;
  const uint32_t collides = ours_.CollisionMask(layer);
  for (int other = 0; other < 32; ++other) {
    const int bit = layerBit_[size_t(other)];
    // Layers not seen yet have no bit to set. If one appears later, LearnLayers works out the
    // masks again.
    if (bit < 0 || !((collides >> other) & 1u)) continue;
    mask |= 1 << bit;                     // dynamic objects of that layer
    // Bullet pairs two objects only if each one's mask holds the other's group. If a layer meets
    // bits 0 and 1, its dynamic mask is 0x30003 and its fixed mask 0x3.
    if (!fixed) mask |= 1 << (bit + 16);  // static ones, for a dynamic object only
  }
}

void BareBulletMirror::AddCopy(btRigidBody& ours, Body& out) {
  const btScalar inverse = ours.getInvMass();
  // Bullet keeps the inverse mass, so 0.001 turns back into 1000 and 0 stays 0, a body that does
  // not move under forces. The motion state is null, so the pose comes from m_startWorldTransform.
  // The shape is borrowed from our body, not cloned.
  btRigidBody::btRigidBodyConstructionInfo info(inverse > 0 ? 1 / inverse : 0, nullptr,
                                                ours.getCollisionShape(), ours.getLocalInertia());
  info.m_startWorldTransform = ours.getWorldTransform();
  info.m_linearDamping = ours.getLinearDamping();
  info.m_angularDamping = ours.getAngularDamping();
  info.m_friction = ours.getFriction();
  info.m_rollingFriction = ours.getRollingFriction();
  info.m_spinningFriction = ours.getSpinningFriction();
  info.m_restitution = ours.getRestitution();
  info.m_linearSleepingThreshold = ours.getLinearSleepingThreshold();
  info.m_angularSleepingThreshold = ours.getAngularSleepingThreshold();
  out.bare = std::make_unique<btRigidBody>(info);
  btRigidBody& b = *out.bare;
  // Flags go in before addRigidBody, which reads them to decide whether the body gets world
  // gravity and whether it is listed as non-static.
  b.setCollisionFlags(ours.getCollisionFlags());
  b.setFlags(ours.getFlags());
  b.setLinearFactor(ours.getLinearFactor());
  b.setAngularFactor(ours.getAngularFactor());
  b.setCcdMotionThreshold(ours.getCcdMotionThreshold());
  b.setCcdSweptSphereRadius(ours.getCcdSweptSphereRadius());
  b.setContactProcessingThreshold(ours.getContactProcessingThreshold());
  int group = 0, mask = 0;
  FilterOf(ours, group, mask);
  world_->addRigidBody(&b, group, mask);
  // Where our broadphase keeps it: a still object already in the tree of still ones.
  const auto* proxy = static_cast<const btDbvtProxy*>(ours.getBroadphaseHandle());
  // Bullet puts a newly added proxy into the tree of moving objects. Without this step a settled
  // object's copy would start there and cost differently.
  if (proxy && proxy->stage == btDbvtBroadphase::STAGECOUNT) {
    pi::SettleInBroadphase(broadphase_, b);
  }
  // Must follow addRigidBody, which gives a dynamic body the world's gravity and would overwrite a
  // value of its own.
  b.setGravity(ours.getGravity());
  // Forced, because setActivationState refuses to leave the states that disable deactivation or
  // simulation.
  b.forceActivationState(ours.getActivationState());
  out.shape = ours.getCollisionShape();
}

// The chassis must already have its copy in bodies_, so SyncFromOurs handles bodies before
// vehicles.
void BareBulletMirror::AddVehicle(btRaycastVehicle& ours, Vehicle& out) {
  btRigidBody* chassis = bodies_[ours.getRigidBody()].bare.get();
  btRaycastVehicle::btVehicleTuning tuning;
  out.raycaster = std::make_unique<WheelRays>(*world_, *chassis);
  out.bare = std::make_unique<btRaycastVehicle>(tuning, chassis, out.raycaster.get());
  btRaycastVehicle& v = *out.bare;
  v.setCoordinateSystem(ours.getRightAxis(), ours.getUpAxis(), ours.getForwardAxis());
  for (int i = 0; i < ours.getNumWheels(); ++i) {
    const btWheelInfo& w = ours.getWheelInfo(i);
    btWheelInfo& n =
        v.addWheel(w.m_chassisConnectionPointCS, w.m_wheelDirectionCS, w.m_wheelAxleCS,
                   w.m_suspensionRestLength1, w.m_wheelsRadius, tuning, w.m_bIsFrontWheel);
    // addWheel filled these from the default tuning or Bullet's own defaults, so our wheel's
    // values replace them.
    n.m_suspensionStiffness = w.m_suspensionStiffness;
    n.m_wheelsDampingCompression = w.m_wheelsDampingCompression;
    n.m_wheelsDampingRelaxation = w.m_wheelsDampingRelaxation;
    n.m_frictionSlip = w.m_frictionSlip;
    n.m_rollInfluence = w.m_rollInfluence;
    n.m_maxSuspensionForce = w.m_maxSuspensionForce;
    n.m_maxSuspensionTravelCm = w.m_maxSuspensionTravelCm;
  }
  world_->addAction(&v);
}

// Returns null on a miss and leaves the result untouched; Bullet's vehicle takes null to mean that
// the wheel has no ground.
void* BareBulletMirror::WheelRays::castRay(const btVector3& from, const btVector3& to,
                                           btVehicleRaycasterResult& result) {
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const btVector3& a, const btVector3& b, const btCollisionObject& self)
        : ClosestRayResultCallback(a, b), self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != &self_ && o->hasContactResponse() &&
             ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject& self_;
  } ray(from, to, chassis_);
  // Read anew for each ray, so bits added by LearnLayers count at once. Without a handle, the
  // callback keeps Bullet's default filter.
  if (const btBroadphaseProxy* own = chassis_.getBroadphaseHandle()) {
    ray.m_collisionFilterGroup = own->m_collisionFilterGroup;
    ray.m_collisionFilterMask = own->m_collisionFilterMask;
  }
  world_.rayTest(from, to, ray);
  if (!ray.hasHit()) return nullptr;
  result.m_hitPointInWorld = ray.m_hitPointWorld;
  result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
  // A fraction of the way from start to end: 0.25 on a 2 m ray is a hit at 0.5 m.
  result.m_distFraction = ray.m_closestHitFraction;
  return const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
}

void BareBulletMirror::SyncFromOurs() {
  LearnLayers();
  // Each pass clears the marks, sets them on what our world still holds, and at the end drops
  // entries left unmarked.
  for (auto& [ours, b] : bodies_) b.seen = false;
  const btCollisionObjectArray& all = ours_.bullet().getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    btRigidBody* o = btRigidBody::upcast(all[i]);
    if (!o) continue;
    Body& b = bodies_[o];
    // Changed flags can move a body between the fixed and dynamic groups, so the copy is taken out
    // and built afresh, not patched.
    if (b.bare && (b.shape != o->getCollisionShape() ||
                   b.bare->getCollisionFlags() != o->getCollisionFlags())) {
      world_->removeRigidBody(b.bare.get());
      b.bare.reset();
    }
    if (!b.bare) AddCopy(*o, b);
    b.seen = true;
    btRigidBody& m = *b.bare;
    m.setWorldTransform(o->getWorldTransform());
    // For a kinematic body Bullet derives velocity from the gap between this pose and the world
    // pose, so a stale one would give the copy a false speed.
    m.setInterpolationWorldTransform(o->getInterpolationWorldTransform());
    m.setLinearVelocity(o->getLinearVelocity());
    m.setAngularVelocity(o->getAngularVelocity());
    m.setInterpolationLinearVelocity(o->getInterpolationLinearVelocity());
    m.setInterpolationAngularVelocity(o->getInterpolationAngularVelocity());
    if (m.getActivationState() != o->getActivationState()) {
      m.forceActivationState(o->getActivationState());
    }
    // Carries the sleep timer over, so the copy is as close to falling asleep as our body.
    m.setDeactivationTime(o->getDeactivationTime());
  }

  // A trigger that follows a body never meets that body or the body's other triggers in our
  // world (parts of one body do not pair): Bullet's own way to say so.
  std::unordered_map<const pi::BodyProxy*, std::vector<const btCollisionObject*>> parts;
  for (auto& [ours, b] : bodies_) {
    if (const pi::BodyProxy* owner = OwnerOf(*ours)) {
      // The owner's body comes first, then its triggers. For body B with triggers T1 and T2 the
      // list is B, T1, T2, and T1 ends up ignoring B and T2.
      std::vector<const btCollisionObject*>& list = parts[owner];
      if (list.empty()) {
        auto body = bodies_.find(owner->body.get());
        // A null placeholder keeps the list from being empty, so the owner is not looked up again;
        // the loop below skips it.
        list.push_back(body != bodies_.end() ? body->second.bare.get() : nullptr);
      }
      list.push_back(b.bare.get());
    }
  }
  for (auto& [ours, b] : bodies_) {
    const pi::BodyProxy* owner = OwnerOf(*ours);
    std::vector<const btCollisionObject*> others;
    if (owner) {
      for (const btCollisionObject* o : parts[owner]) {
        if (o && o != b.bare.get()) others.push_back(o);
      }
    }
    if (others == b.ignoring) continue;
    // Old marks are lifted first because Bullet does not check for duplicates when an object is
    // added to the ignore list.
    for (const btCollisionObject* o : b.ignoring) b.bare->setIgnoreCollisionCheck(o, false);
    for (const btCollisionObject* o : others) b.bare->setIgnoreCollisionCheck(o, true);
    b.ignoring = std::move(others);
  }

  for (auto& [ours, v] : vehicles_) v.seen = false;
  for (const auto& bp : ours_.bodies()) {
    // A vehicle whose body is out of the world stays unmarked and is removed below.
    if (!bp->inWorld) continue;
    for (btActionInterface* action : bp->actions) {
      auto* vehicle = dynamic_cast<btRaycastVehicle*>(action);
      if (!vehicle) continue;
      Vehicle& v = vehicles_[vehicle];
      const btRigidBody* chassis = bodies_[vehicle->getRigidBody()].bare.get();
      // The bodies pass may have replaced the chassis copy. A vehicle and its raycaster are tied
      // to one chassis, so both are rebuilt when it differs.
      if (v.bare && v.bare->getRigidBody() != chassis) {
        world_->removeAction(v.bare.get());
        v.bare.reset();
      }
      if (!v.bare) AddVehicle(*vehicle, v);
      v.seen = true;
      for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle->getWheelInfo(i);
        btWheelInfo& n = v.bare->getWheelInfo(i);
        // Only the controls are taken on each sync; suspension and grip values are copied once, in
        // AddVehicle.
        n.m_steering = w.m_steering;
        n.m_engineForce = w.m_engineForce;
        n.m_brake = w.m_brake;
      }
    }
  }
  // Vehicles first: a vehicle holds its chassis.
  std::erase_if(vehicles_, [this](auto& entry) {
    if (entry.second.seen) return false;
    // The world holds a raw pointer, so the action leaves it before the entry frees the vehicle.
    world_->removeAction(entry.second.bare.get());
    return true;
  });
  std::erase_if(bodies_, [this](auto& entry) {
    if (entry.second.seen) return false;
    world_->removeRigidBody(entry.second.bare.get());
    return true;
  });
}
