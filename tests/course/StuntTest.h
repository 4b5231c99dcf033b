// StuntTest: small worlds for the stunt objects of the endless road — a player's car with a
// barrel roller, stand-ins for the endless run controller, the lane-driving component, the
// follow camera, the traffic cars and the road recycler that count what the stunt objects ask
// of them, and helpers that build trigger volumes and drive bodies into them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "career/CareerTest.h"
#include "course/BarrelRoller.h"
#include "game/EndlessRunLink.h"
#include "game/FollowCameraLink.h"
#include "game/LaneDriverLink.h"
#include "game/PatchRegeneratorLink.h"
#include "game/TrafficCarLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace stunt::test {

/// The run controller: counts landings and truck rides, keeps the jump flag, booster time and
/// the spawn points.
class FakeRun : public platform::Component, public EndlessRunLink {
  STUNT_COMPONENT(FakeRun, platform::Component)
 public:
  void CarAfterJumpEffects() override { ++landings; }
  void SetJump(bool on) override { Jump = on; }
  platform::Transform* SpawnPoint(int index) const override {
    if (index < 0 || index >= static_cast<int>(spawnPoint.size())) return nullptr;
    platform::GameObject* point = spawnPoint[static_cast<size_t>(index)].Get();
    return point ? &point->transform() : nullptr;
  }
  void LoadTruck() override { ++truckLoads; }
  void AddBoosterLifeTime(float seconds) override { boosterLifeTime += seconds; }

  std::vector<platform::Ref<platform::GameObject>> spawnPoint;
  int landings = 0;
  int truckLoads = 0;
  bool Jump = false;
  float boosterLifeTime = 0;
};

/// The lane-driving component: counts the wrecks it was asked for.
class FakeDriver : public platform::Component, public LaneDriverLink {
  STUNT_COMPONENT(FakeDriver, platform::Component)
 public:
  void ExplosionEffectNearestCars() override { ++explosions; }
  int explosions = 0;
};

/// The follow camera: follows what carries "Player", counts its shakes.
class FakeCamera : public platform::Component, public FollowCameraLink {
  STUNT_COMPONENT(FakeCamera, platform::Component)
 public:
  void FindTarget() override { target = world().FindWithTag("Player"); }
  void StartCameraShakeSustained() override { shaking = true; }
  void StopCameraShake() override { shaking = false; }
  platform::Ref<platform::GameObject> target;
  bool shaking = false;
};

/// A traffic car: counts its wrecks.
class FakeTraffic : public platform::Component, public TrafficCarLink {
  STUNT_COMPONENT(FakeTraffic, platform::Component)
 public:
  void DestroyThisVehicle() override { ++wrecks; }
  int wrecks = 0;
};

/// The road recycler: counts its recycles.
class FakeRecycler : public platform::Component, public PatchRegeneratorLink {
  STUNT_COMPONENT(FakeRecycler, platform::Component)
 public:
  void Regenerate() override { ++recycles; }
  int recycles = 0;
};

class StuntTest : public CareerTest {
 protected:
  explicit StuntTest(const std::string& content = FixtureDir("course")) : CareerTest(content) {
    platform::GameObject* controller = world->CreateObject("GameplayController");
    run = controller->AddComponent<FakeRun>();
    camera = world->CreateObject("Camera")->AddComponent<FakeCamera>();
  }

  /// A body of `size` on `tag`, floating (no gravity), with a solid or trigger box.
  platform::GameObject* Body(const std::string& name, const std::string& tag,
                             const platform::Vector3& at, const platform::Vector3& size,
                             bool trigger = false) {
    platform::GameObject* go = world->CreateObject(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<platform::RigidBody>();
    body->SetUseGravity(false);
    auto* box = go->AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
  }
  /// A static trigger volume of `size` at `at`.
  platform::GameObject* Volume(const std::string& name, const platform::Vector3& at,
                               const platform::Vector3& size,
                               platform::Transform* parent = nullptr) {
    platform::GameObject* go = world->CreateObject(name, parent);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
  }
  /// The player's car: tag "Player", a barrel roller and a lane-driving component, on the road
  /// far from everything.
  platform::GameObject* MakeCar(const platform::Vector3& at = {0, 1, -100}) {
    platform::GameObject* car = Body("PlayerCar", "Player", at, {2, 1, 4});
    driver = car->AddComponent<FakeDriver>();
    roller = car->AddComponent<BarrelRoller>();
    return car;
  }
  /// The spawn point of every car, at `height`.
  void SpawnAt(float height) {
    platform::GameObject* point = world->CreateObject("SpawnPoint");
    point->transform().SetPosition({0, height, 0});
    run->spawnPoint.assign(30, point);
  }
  platform::RigidBody& BodyOf(platform::GameObject& go) const {
    return *go.GetComponent<platform::RigidBody>();
  }

  FakeRun* run = nullptr;
  FakeCamera* camera = nullptr;
  FakeDriver* driver = nullptr;
  BarrelRoller* roller = nullptr;
};

}  // namespace stunt::test
