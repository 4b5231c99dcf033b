// PhysicsWorld: the Bullet world behind a PhysicsSystem — the proxies of the enabled colliders
// and rigid bodies, building them when they change, keeping them in step with their
// transforms, the layer filter, the queries and the contact tracking.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Physics.h"
#include "platform/physics/internal/BodyProxy.h"
#include "platform/physics/internal/ColliderProxy.h"
#include "platform/physics/internal/ContactTracker.h"
#include "platform/physics/internal/TriggerPairAlgorithms.h"

namespace platform {
class Collider;
class RigidBody;
class Transform;
class World;
}  // namespace platform

namespace platform::physics_internal {

struct RayResult {
  ColliderProxy* collider = nullptr;
  const btCollisionObject* object = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  float fraction = 1;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Registration, from the components' OnEnable / OnDisable.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(RigidBody& rb);
  void RemoveBody(RigidBody& rb);
  /// Settings changed: the collider's shape, its owner, or the body are built again at the
  /// next flush. Only what is marked is looked at.
  void MarkCollider(ColliderProxy& cp, bool owner, bool shape);
  void MarkBody(BodyProxy& bp, bool refilter = false);

  /// Builds what was marked since the last call (nothing to walk when nothing was).
  void Flush();
  /// One fixed step: sync from transforms, simulate, write back, contact callbacks.
  void Step(float dt);
  /// Makes queries see the current bodies.
  void PrepareQuery();

  /// Nearest hit on the segment, filtered by layers and triggers; `exclude` is skipped. Without
  /// `prepare` the ray sees the world as it stands and changes nothing in it (no pending
  /// changes built, no boxes brought up to date).
  bool RayClosest(const btVector3& from, const btVector3& to, uint32_t layerMask, bool triggers,
                  const btCollisionObject* exclude, RayResult& out, bool prepare = true);
  int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool triggers,
                    std::vector<Collider*>& out);

  // Settings.
  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& g);
  /// Adds a Bullet action (a vehicle) that drives `body`; it leaves the world with the body.
  void AddAction(BodyProxy& body, btActionInterface* action);
  void RemoveAction(BodyProxy* body, btActionInterface* action);
  bool LayersCollide(int a, int b) const { return (layerMatrix_[a] >> b) & 1u; }
  /// The layers that `layer` collides with.
  uint32_t CollisionMask(int layer) const { return layerMatrix_[size_t(layer & 31)]; }
  void SetLayersCollide(int a, int b, bool collide);
  std::array<std::string, 32>& layerNames() { return layerNames_; }

  /// The collider behind a Bullet object (and a compound child index), or null.
  static ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex);
  static BodyProxy* BodyOf(const btCollisionObject* object);
  btDiscreteDynamicsWorld& bullet() { return *world_; }
  const ContactTracker& contacts() const { return contacts_; }
  /// Pose of a transform's object as a Bullet transform (no scale).
  static btTransform PoseOf(const Transform& t);

 private:
  class LayerFilter;
  friend class LayerFilter;

  void ResolveOwner(ColliderProxy& cp);
  void BuildCollider(ColliderProxy& cp);
  void BuildBody(BodyProxy& bp);
  void AddOwnObject(ColliderProxy& cp);
  /// Puts the collider's transform on the world's moved list when it moves (static ones), or
  /// takes it off (a body's, which SyncBodies checks against the body).
  void WatchMoves(ColliderProxy& cp, bool on);
  void RemoveOwnObject(ColliderProxy& cp);
  void DetachFromOwner(ColliderProxy& cp);
  void ReaddBody(BodyProxy& bp);
  void SyncBodies(float dt);
  /// A body's colliders moved, scaled, re-parented or re-layered below it (not just carried by
  /// it) are built again.
  void CheckBodyColliders(BodyProxy& bp);
  /// Whether a dynamic body's move this step comes only from a parent moving it a little (a
  /// deck carrying it); keeps the parent's pose for the next step.
  static bool Riding(BodyProxy& bp, const Transform& t, bool moved);
  /// Colliders whose transform (or an ancestor's, or the layer) changed since the last step.
  void SyncColliders();
  void SyncMovedCollider(ColliderProxy& cp);
  void WriteBack();
  void FollowBodies();
  void ApplyGravity(BodyProxy& bp);
  void MoveKinematic(btRigidBody& body, const btTransform& to, float dt);
  bool NeedsBroadphase(const btCollisionObject* a, const btCollisionObject* b) const;

  World& owner_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<TriggerPairAlgorithms> triggerPairs_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<LayerFilter> filter_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<ColliderProxy*> pendingColliders_;
  std::vector<BodyProxy*> pendingBodies_;
  /// Scripted colliders moved by game code in a recent step, to stop once they stand still.
  std::vector<ColliderProxy*> movingColliders_;
  std::vector<ColliderProxy*> movedColliders_;  // scratch list of one step's sync
  /// Static colliders added in the flush under way.
  std::vector<ColliderProxy*> settling_;
  /// Scratch of the sphere query: which children of a compound touch it, their order, the walk.
  std::vector<uint8_t> sphereTouching_;
  std::vector<int> sphereOrder_;
  btAlignedObjectArray<const btDbvtNode*> sphereStack_;
  uint64_t stepCount_ = 0;

 public:
  /// Physics steps taken so far.
  uint64_t stepCount() const { return stepCount_; }
  /// The proxies of the enabled bodies (benchmarks mirror them).
  const std::vector<std::unique_ptr<BodyProxy>>& bodies() const { return bodies_; }
  /// Puts proxies in the order of the world's lists (creation order, as Bullet saw them).
  template <class P>
  static void SortBySlot(std::vector<P*>& list) {
    std::sort(list.begin(), list.end(), [](const P* a, const P* b) { return a->slot < b->slot; });
  }
  ContactTracker contacts_;
  Vector3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, 32> layerMatrix_;
  std::array<std::string, 32> layerNames_;
  float lastStep_ = 0.02f;
  bool aabbsStale_ = false;
  bool stepping_ = false;
};

}  // namespace platform::physics_internal
