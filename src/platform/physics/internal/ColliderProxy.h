// ColliderProxy: what the physics world keeps for one enabled collider — its Bullet shape, its
// own Bullet object when it is static or a trigger, and the rigid body it belongs to.
#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Object.h"
#include "platform/physics/internal/ShapeFactory.h"

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace platform::physics_internal {

struct BodyProxy;
class PhysicsWorld;

/// Tags of the Bullet objects' user index, to tell what their user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderProxy {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  PhysicsWorld* world = nullptr;
  BuiltShape built;
  /// The rigid body this collider is part of, or null when static.
  BodyProxy* owner = nullptr;
  /// Index among the owner's solid colliders (its compound child), -1 otherwise.
  int childIndex = -1;
  /// Own Bullet object: for static solids and for every trigger. Null for a body's solids.
  std::unique_ptr<btRigidBody> own;
  bool inWorld = false;
  bool trigger = false;
  int layer = 0;
  Vector3 scale{1, 1, 1};  // the lossy scale baked into the shape
  /// Offset of the shape from its object (centre, scaled), in the object's frame.
  btTransform offset = btTransform::getIdentity();
  /// Pose relative to the owner's Bullet body (compound child or trigger follower).
  btTransform inBody = btTransform::getIdentity();
  uint64_t stamp = 0;     // transform chain stamp at the last sync
  uint64_t links = 0;     // its chain of parents then (static colliders)
  bool scripted = false;  // a static collider that game code moved: now kinematic
  bool movedThisStep = false;
  bool shapeDirty = true;
  bool ownerDirty = true;
  bool pending = false;       // on the world's list of proxies to build
  uint64_t lastMoveStep = 0;  // the step game code last moved it (scripted colliders)
  bool warnedConcave = false;
  /// Its transform is watched for moves: while it has no rigid body (a body's colliders are
  /// checked against their body each step instead).
  bool watched = false;
  size_t slot = 0;      // index in the world's collider list
  uint64_t serial = 0;  // tells a proxy from a later one at the same address
};

}  // namespace platform::physics_internal
