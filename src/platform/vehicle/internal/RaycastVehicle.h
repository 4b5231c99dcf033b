// RaycastVehicle: Bullet's raycast vehicle with wheels that grip the ground's own motion. Bullet
// works the wheels' friction out against a fixed world; on a moving deck, a lifter or a
// turntable the car would then slide while the deck moves under it. Here every wheel that
// stands on a moving body takes that body's velocity at the contact as the road's, so the car
// is carried by what it stands on and drives off with its speed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace platform::physics_internal {
class PhysicsWorld;
}  // namespace platform::physics_internal

namespace platform::vehicle_internal {

/// Wheel rays that see what the chassis collides with, never triggers or the car itself; they
/// note what each wheel stands on.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(physics_internal::PhysicsWorld& world, const btRigidBody& self)
      : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;
  uint32_t mask = 0xFFFFFFFFu;
  /// What the rays of this step hit, in the order the wheels were cast (null: nothing).
  std::vector<const btCollisionObject*> hits;

 private:
  physics_internal::PhysicsWorld& world_;
  const btRigidBody& self_;
};

class RaycastVehicle : public btRaycastVehicle {
 public:
  RaycastVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* raycaster)
      : btRaycastVehicle(tuning, chassis, raycaster), raycaster_(raycaster) {}

  void updateVehicle(btScalar step) override;
  void updateFriction(btScalar timeStep) override;

 private:
  WheelRaycaster* raycaster_;
  /// One stand-in ground per wheel carrying the moving ground's velocity field.
  std::vector<std::unique_ptr<btRigidBody>> grounds_;
};

}  // namespace platform::vehicle_internal
