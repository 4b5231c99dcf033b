// RaycastVehicle: the wheels' hits and the moving ground under them.
#include "platform/vehicle/internal/RaycastVehicle.h"

#include "platform/physics/internal/PhysicsWorld.h"

namespace platform::vehicle_internal {

// Lets the wheels grip moving ground. Each step updateVehicle empties the hit list, Bullet's
// update casts one ray per wheel through castRay, and updateFriction then matches hits to wheels
// by index. A miss must therefore still add a null entry, or later wheels would read their
// neighbour's ground.
void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  physics_internal::RayResult r;
  if (!world_.RayClosest(from, to, mask, false, &self_, r)) {
    hits.push_back(nullptr);
    return nullptr;
  }
  hits.push_back(r.object);
  result.m_hitPointInWorld = r.point;
  result.m_hitNormalInWorld = r.normal;
  result.m_distFraction = r.fraction;
  return const_cast<btCollisionObject*>(r.object);
}

void RaycastVehicle::updateVehicle(btScalar step) {
  raycaster_->hits.clear();
  btRaycastVehicle::updateVehicle(step);
}

void RaycastVehicle::updateFriction(btScalar timeStep) {
  const int n = getNumWheels();
  if (static_cast<int>(grounds_.size()) != n) {
    grounds_.clear();
    grounds_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      grounds_.push_back(std::make_unique<btRigidBody>(0, nullptr, nullptr));
  }
  const btVector3 at = getRigidBody()->getCenterOfMassPosition();
  for (int i = 0; i < n && i < static_cast<int>(raycaster_->hits.size()); ++i) {
    btWheelInfo& wheel = getWheelInfo(i);
    const btCollisionObject* under = raycaster_->hits[size_t(i)];
    const btRigidBody* hit = under ? btRigidBody::upcast(under) : nullptr;
    if (!wheel.m_raycastInfo.m_isInContact || !hit) continue;
    const btVector3 spin = hit->getAngularVelocity();
    // Velocity of the ground body at the car's centre. On a turntable spinning at 1 rad/s, 5 m
    // from its axis, that is 5 m/s; with the spin kept, a contact 1 m further out reads 6.
    const btVector3 velocity = hit->getVelocityInLocalPoint(at - hit->getCenterOfMassPosition());
    if (velocity.isZero() && spin.isZero()) continue;
    // The ground's velocity field, about the car's centre.
    btRigidBody& ground = *grounds_[size_t(i)];
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    ground.setLinearVelocity(velocity);
    ground.setAngularVelocity(spin);
    // Has to be set before the base call below, which reads the ground's velocity from here.
    wheel.m_raycastInfo.m_groundObject = &ground;
  }
  btRaycastVehicle::updateFriction(timeStep);
}

}  // namespace platform::vehicle_internal
