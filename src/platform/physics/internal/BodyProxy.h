// BodyProxy: what the physics world keeps for one enabled rigid body — its Bullet body, the
// compound shape made of its solid colliders and the triggers that follow it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Transform;
class RigidBody;
}  // namespace platform

namespace platform::physics_internal {

struct ColliderProxy;
class PhysicsWorld;

struct BodyProxy {
  RigidBody* rb = nullptr;
  PhysicsWorld* world = nullptr;
  GameObject* object = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  /// Solid colliders in compound child order.
  std::vector<ColliderProxy*> solids;
  std::vector<ColliderProxy*> triggers;
  /// The solids that have a shape, indexed by compound child (one without a compound).
  std::vector<ColliderProxy*> children;
  /// Bullet actions (vehicles) that drive this body; taken out with it.
  std::vector<btActionInterface*> actions;
  bool inWorld = false;
  bool rebuild = true;   // shape, mass or flags changed
  bool refilter = true;  // layer, kinematic switch: pairs must be found again
  bool pending = false;  // on the world's list of bodies to build
  bool kinematic = false;
  int layer = 0;
  uint32_t layerUnion = 0;  // layers of the solid colliders, for ray filtering
  uint64_t stamp = 0;
  btVector3 preVelocity{0, 0, 0};
  btVector3 comOffset{0, 0, 0};  // centre of mass in the object's frame
  bool hasMovePosition = false, hasMoveRotation = false;
  Vector3 movePosition{0, 0, 0};
  Quaternion moveRotation{1, 0, 0, 0};
  size_t slot = 0;
  uint64_t serial = 0;
  /// Riding a moving parent (a dynamic body under a deck that game code moves step by step):
  /// the parent at the last step, its world pose then, and the object's own transform version
  /// after the last step.
  const Transform* carrier = nullptr;
  btTransform carrierPose = btTransform::getIdentity();
  uint32_t ownVersion = 0;
};

}  // namespace platform::physics_internal
