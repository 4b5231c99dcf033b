// BareBulletMirror: a plain Bullet world holding a copy of everything in one of our physics
// worlds — the same rigid bodies and shapes, masses and inertia, friction and restitution,
// damping, sleeping thresholds, gravity, layer filtering (as Bullet's own group and mask bits,
// for every layer as it appears; the parts of one body kept apart with Bullet's ignore checks)
// and raycast vehicles with the same wheels. Before each step it takes over the poses,
// velocities, activation and vehicle controls of our world (untimed), so both worlds step the
// same situation and the difference in step time is the cost of our layer. A copy starts where
// ours stands in the broadphase (among the still objects or the moving ones).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

namespace platform::physics_internal {
class PhysicsWorld;
}

class BareBulletMirror {
 public:
  explicit BareBulletMirror(platform::physics_internal::PhysicsWorld& ours);
  ~BareBulletMirror();
  BareBulletMirror(const BareBulletMirror&) = delete;
  BareBulletMirror& operator=(const BareBulletMirror&) = delete;

  /// Takes over what our world holds now: objects that came or went, rebuilt shapes, poses,
  /// velocities, activation states and the vehicles' steering, engine force and brakes.
  void SyncFromOurs();
  /// One step of the plain world, as our world steps (no substeps).
  void Step(float dt) { world_->stepSimulation(dt, 0, dt); }

  int objects() const { return static_cast<int>(bodies_.size()); }
  int vehicles() const { return static_cast<int>(vehicles_.size()); }

 private:
  struct Body {
    std::unique_ptr<btRigidBody> bare;
    const btCollisionShape* shape = nullptr;
    /// For a trigger that follows a body: the copies of that body and of its other triggers,
    /// which it must not meet.
    std::vector<const btCollisionObject*> ignoring;
    bool seen = false;
  };
  /// Bullet's own vehicle ray with the filter any game gives it: not the car itself, not
  /// triggers, only what the chassis collides with.
  class WheelRays : public btVehicleRaycaster {
   public:
    WheelRays(btDynamicsWorld& world, const btRigidBody& chassis)
        : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

   private:
    btDynamicsWorld& world_;
    const btRigidBody& chassis_;
  };
  struct Vehicle {
    std::unique_ptr<WheelRays> raycaster;
    std::unique_ptr<btRaycastVehicle> bare;
    bool seen = false;
  };

  void AddCopy(btRigidBody& ours, Body& out);
  void AddVehicle(btRaycastVehicle& ours, Vehicle& out);
  /// Bullet filter bits standing for our layers: dynamic objects of a layer and static (or
  /// kinematic) ones get separate bits, so that static objects never pair, as in Bullet.
  void FilterOf(const btCollisionObject& ours, int& group, int& mask) const;
  /// Gives the layers that appeared in our world since the last sync their bits.
  void LearnLayers();

  platform::physics_internal::PhysicsWorld& ours_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unordered_map<const btCollisionObject*, Body> bodies_;
  std::unordered_map<const btRaycastVehicle*, Vehicle> vehicles_;
  std::vector<int> layerBit_;  // our layer -> its dynamic bit (static: +16), -1 before it is seen
  int nextBit_ = 0;
};
