// One fixed step of a world with one car and 30 dynamic boxes: through the engine's physics
// layer, and the same world built directly on Bullet, so the layer's cost shows as a ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

namespace {

using platform::Vector3;

constexpr float kStep = 0.02f;
constexpr int kBoxes = 30;

// Five rows of six, with odd rows raised to start in the air. Box 7 is column 1, row 1: x = -4.5,
// y = 1.6, z = 13.
Vector3 BoxSpot(int i) {
  return Vector3(-7.5f + 3 * (i % 6), 0.5f + 1.1f * (i / 6 % 2), 10 + 3 * (i / 6));
}

// Calls the car and the physics system directly instead of World::Tick, so the rest of the frame
// loop stays out of the timing. The car goes first, as drive() does in BM_BulletStep.
void BM_EngineStep(benchmark::State& state) {
  platform::Log::SetConsole(false);
  platform::World world(std::string(STUNT_CONTENT_DIR));
  auto* ground = world.CreateObject("ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<platform::BoxCollider>()->SetSize({400, 1, 400});
  for (int i = 0; i < kBoxes; ++i) {
    auto* box = world.CreateObject("box");
    box->transform().SetPosition(BoxSpot(i));
    box->AddComponent<platform::BoxCollider>();
    auto* rb = box->AddComponent<platform::RigidBody>();
    rb->SetSleepThreshold(0);
  }
  auto* carObj = world.CreateObject("car");
  carObj->transform().SetPosition({0, 0.1f, 0});
  auto* chassis = carObj->AddComponent<platform::BoxCollider>();
  chassis->SetSize({1.8f, 0.6f, 4});
  chassis->SetCenter({0, 0.8f, 0});
  auto* carBody = carObj->AddComponent<platform::RigidBody>();
  carBody->SetMass(1200);
  auto* car = carObj->AddComponent<platform::CarController>();
  const Vector3 spots[] = {
      {-0.8f, 0.35f, 1.3f}, {0.8f, 0.35f, 1.3f}, {-0.8f, 0.35f, -1.3f}, {0.8f, 0.35f, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    auto* wheel = world.CreateObject("wheel", &carObj->transform());
    wheel->transform().SetLocalPosition(spots[i]);
    platform::CarWheel w;
    w.model = wheel;
    // The first two spots have positive z: the front pair steers and the rear pair drives, as in
    // drive() below.
    w.steer = i < 2;
    w.drive = i >= 2;
    car->wheels.push_back(w);
  }
  car->SetPlayerControl(false);
  car->SetThrottleInput(0.3f);
  car->SetSteerInput(1);
  auto& physics = world.System<platform::PhysicsSystem>();
  for (int i = 0; i < 50; ++i) {  // settle, as the direct world does
    car->OnPhysicsStep();
    physics.OnPhysicsStep(kStep);
  }
  for (auto _ : state) {
    car->OnPhysicsStep();
    physics.OnPhysicsStep(kStep);
  }
}
BENCHMARK(BM_EngineStep);

// Objects on the stack are destroyed in reverse order, so the world goes before the solver,
// broadphase, dispatcher and configuration it points to.
void BM_BulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // Bullet takes half extents: this is the 400 x 1 x 400 ground, whose top lies at y = 0 once it
  // is placed at -0.5.
  btBoxShape groundShape(btVector3(200, 0.5f, 200));
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
  // The pose is set before the body is added, because adding computes the bounding box the
  // broadphase uses.
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addRigidBody(&ground);
  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  btVector3 inertia;
  // One shape and one inertia serve all the boxes: for a unit cube of mass 1, about 0.167 on each
  // axis.
  boxShape.calculateLocalInertia(1, inertia);
  std::vector<std::unique_ptr<btRigidBody>> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    auto b = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape, inertia));
    Vector3 p = BoxSpot(i);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    // Bullet lets a body sleep when its squared speed is below the squared threshold. Nothing is
    // below 0, so resting boxes stay awake and keep costing time.
    b->setSleepingThresholds(0, 0);
    world.addRigidBody(b.get());
    boxes.push_back(std::move(b));
  }
  btBoxShape chassisBox(btVector3(0.9f, 0.3f, 2));
  // A Bullet body's origin is its centre of mass. The compound lifts the box by 0.8 without moving
  // that origin, matching SetCenter above.
  btCompoundShape chassisShape;
  chassisShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)),
                             &chassisBox);
  chassisShape.calculateLocalInertia(1200, inertia);
  btRigidBody chassis(
      btRigidBody::btRigidBodyConstructionInfo(1200, nullptr, &chassisShape, inertia));
  chassis.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.1f, 0)));
  // Keeps the chassis from ever falling asleep during the run.
  chassis.setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(&chassis);
  btRaycastVehicle::btVehicleTuning tuning;
  btDefaultVehicleRaycaster raycaster(&world);
  btRaycastVehicle vehicle(tuning, &chassis, &raycaster);
  vehicle.setCoordinateSystem(0, 1, 2);
  // Suspension mounts, not wheel centres: 0.65 less the rest length 0.3 gives the 0.35 used for
  // the wheels in BM_EngineStep.
  const btVector3 spots[] = {
      {-0.8f, 0.65f, 1.3f}, {0.8f, 0.65f, 1.3f}, {-0.8f, 0.65f, -1.3f}, {0.8f, 0.65f, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    vehicle.addWheel(spots[i], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, tuning,
                     i < 2);
  }
  world.addAction(&vehicle);
  // Force and steering are stored per wheel, not added up, so calling this before each step does
  // not make them grow.
  auto drive = [&] {
    for (int i = 0; i < 4; ++i) {
      vehicle.applyEngineForce(i >= 2 ? 900 : 0, i);
      vehicle.setSteeringValue(i < 2 ? 0.6f : 0, i);
    }
  };
  // Fifty steps of 0.02 s let the car and boxes drop and settle for one second before timing
  // starts.
  for (int i = 0; i < 50; ++i) {
    drive();
    world.stepSimulation(kStep, 0, kStep);
  }
  for (auto _ : state) {
    drive();
    // With zero substeps Bullet takes exactly one step of the given length, with no time carried
    // over.
    world.stepSimulation(kStep, 0, kStep);
  }
  // The vehicle leaves before its chassis, and all bodies leave before they are destroyed, as the
  // world outlives them.
  world.removeAction(&vehicle);
  world.removeRigidBody(&chassis);
  for (auto& b : boxes) world.removeRigidBody(b.get());
  world.removeRigidBody(&ground);
}
BENCHMARK(BM_BulletStep);

}  // namespace
