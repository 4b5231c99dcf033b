// WarmUpPhysicsCode: a few steps of a throw-away world that meets every kind of contact a level
// has (box on box, convex on triangles, compound on box, sphere on box, a moving deck, a
// trigger) and casts wheel rays. WarmUpWorldData: one read through a world's step data.
#include "platform/physics/internal/PhysicsWarmup.h"

#include <array>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

namespace platform::physics_internal {
namespace {

constexpr btScalar kWarmStep = 0.02f;
constexpr int kWarmSteps = 3;
constexpr size_t kCacheLine = 64;

/// Reads one byte of every cache line of `size` bytes at `at`; the sum goes where the compiler
/// cannot drop it.
volatile unsigned char g_warmSink = 0;
void ReadThrough(const void* at, size_t size) {
  if (!at || size == 0) return;
  const auto* bytes = static_cast<const unsigned char*>(at);
  unsigned sum = bytes[size - 1];
  for (size_t i = 0; i < size; i += kCacheLine) sum += bytes[i];
  g_warmSink = static_cast<unsigned char>(sum);
}

void ReadTree(const btDbvtNode* node) {
  while (node) {
    ReadThrough(node, sizeof(btDbvtNode));
    if (node->isleaf()) return;
    ReadTree(node->childs[0]);
    node = node->childs[1];
  }
}

/// The objects of the private world, dropped in reverse order of creation.
struct WarmWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btTriangleMesh ramp;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 32;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 32;
    return info;
  }
  WarmWorld() : config(SmallPools()) {}
  ~WarmWorld() {
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) world.removeRigidBody(it->get());
  }

  btRigidBody& Add(btCollisionShape* shape, btScalar mass, const btVector3& at, int flags = 0) {
    shapes.emplace_back(shape);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody& body = *bodies.back();
    body.setCollisionFlags(body.getCollisionFlags() | flags);
    world.addRigidBody(&body);
    return body;
  }
};

}  // namespace

void WarmUpWorldData(btCollisionWorld& world) {
  auto* tree = dynamic_cast<btDbvtBroadphase*>(world.getBroadphase());
  const size_t proxySize = tree ? sizeof(btDbvtProxy) : sizeof(btBroadphaseProxy);
  btCollisionObjectArray& objects = world.getCollisionObjectArray();
  if (objects.size() > 0) ReadThrough(&objects[0], sizeof(objects[0]) * size_t(objects.size()));
  for (int i = 0; i < objects.size(); ++i) {
    // Each step's island pass and box update look at every object, the still ones too.
    ReadThrough(objects[i], sizeof(btCollisionObject));
    ReadThrough(objects[i]->getBroadphaseHandle(), proxySize);
  }
  if (tree) {
    ReadTree(tree->m_sets[btDbvtBroadphase::DYNAMIC_SET].m_root);
    ReadTree(tree->m_sets[btDbvtBroadphase::FIXED_SET].m_root);
  }
  btBroadphasePairArray& pairs =
      world.getBroadphase()->getOverlappingPairCache()->getOverlappingPairArray();
  if (pairs.size() > 0) ReadThrough(&pairs[0], sizeof(pairs[0]) * size_t(pairs.size()));
  btDispatcher* dispatcher = world.getDispatcher();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    ReadThrough(dispatcher->getManifoldByIndexInternal(i), sizeof(btPersistentManifold));
  }
}

void WarmUpPhysicsCode() {
  WarmWorld w;
  w.Add(new btBoxShape(btVector3(20, 1, 20)), 0, btVector3(0, -1, 0));

  // A ramp of two triangles, with a box resting on it.
  w.ramp.addTriangle(btVector3(-4, 0, 4), btVector3(4, 0, 4), btVector3(4, 1, 10));
  w.ramp.addTriangle(btVector3(-4, 0, 4), btVector3(4, 1, 10), btVector3(-4, 1, 10));
  w.Add(new btBvhTriangleMeshShape(&w.ramp, true), 0, btVector3(0, 0.01f, 0));
  w.Add(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), 10, btVector3(0, 0.9f, 7));

  // A sphere on the floor, a deck that moves under a box, and a trigger over everything.
  w.Add(new btSphereShape(0.5f), 5, btVector3(6, 0.5f, 0));
  btRigidBody& deck = w.Add(new btBoxShape(btVector3(2, 0.25f, 2)), 0, btVector3(-8, 0.25f, 0),
                            btCollisionObject::CF_KINEMATIC_OBJECT);
  deck.setActivationState(DISABLE_DEACTIVATION);
  w.Add(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), 10, btVector3(-8, 1, 0));
  w.Add(new btBoxShape(btVector3(20, 5, 20)), 0, btVector3(0, 4, 0),
        btCollisionObject::CF_NO_CONTACT_RESPONSE);

  // A car: a compound of two boxes on four ray wheels, driving off.
  auto* chassis = new btCompoundShape();
  btTransform part = btTransform::getIdentity();
  part.setOrigin(btVector3(0, 0.4f, 0));
  auto* body = new btBoxShape(btVector3(0.9f, 0.3f, 2));
  auto* cabin = new btBoxShape(btVector3(0.8f, 0.3f, 1));
  chassis->addChildShape(part, body);
  part.setOrigin(btVector3(0, 0.9f, -0.3f));
  chassis->addChildShape(part, cabin);
  btRigidBody& car = w.Add(chassis, 1000, btVector3(-3, 0.3f, -6));
  w.shapes.emplace_back(body);
  w.shapes.emplace_back(cabin);
  car.setActivationState(DISABLE_DEACTIVATION);
  btRaycastVehicle::btVehicleTuning tuning;
  btDefaultVehicleRaycaster rays(&w.world);
  btRaycastVehicle vehicle(tuning, &car, &rays);
  vehicle.setCoordinateSystem(0, 1, 2);
  constexpr std::array<btScalar, 2> kSides{-0.8f, 0.8f};
  constexpr std::array<btScalar, 2> kAxles{1.3f, -1.3f};
  for (btScalar z : kAxles) {
    for (btScalar x : kSides) {
      vehicle.addWheel(btVector3(x, 0.3f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f,
                       tuning, z > 0);
    }
  }
  w.world.addAction(&vehicle);
  for (int i = 0; i < vehicle.getNumWheels(); ++i) vehicle.applyEngineForce(500, i);
  vehicle.setSteeringValue(0.1f, 0);

  btTransform deckPose = deck.getWorldTransform();
  for (int i = 0; i < kWarmSteps; ++i) {
    deckPose.setOrigin(deckPose.getOrigin() + btVector3(0.05f, 0, 0));
    deck.setWorldTransform(deckPose);
    w.world.stepSimulation(kWarmStep, 0, kWarmStep);
  }
  btCollisionWorld::ClosestRayResultCallback down(btVector3(0, 10, 0), btVector3(0, -10, 0));
  w.world.rayTest(down.m_rayFromWorld, down.m_rayToWorld, down);
  w.world.removeAction(&vehicle);
}

}  // namespace platform::physics_internal
