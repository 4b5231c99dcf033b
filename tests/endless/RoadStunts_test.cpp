// The road's stunt objects in the real endless scene: the road recycles as the car leaves a
// patch, a fuel can refills the tank, a lifter truck carries the car and lets it off again, and
// a ramp truck's roll and a flight both land through the car's own barrel roller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EndlessTest.h"
#include "course/BarrelRoller.h"
#include "course/LoadOnTruck.h"
#include "course/Petrol.h"
#include "course/RampTruckTrigger.h"
#include "course/RollTrigger.h"
#include "endless/EnvironmentRegenerator.h"

namespace stunt::test {
namespace {

using platform::Vector3;

class RoadStuntsTest : public EndlessTest {
 protected:
  platform::Collider& CarBody() const { return *car->GetComponent<platform::BoxCollider>(); }

  /// The first copy made by the pool under `spawner`, placed in the car's lane `ahead` metres
  /// in front of it.
  platform::GameObject& Truck(const char* spawner, const char* name, float ahead) {
    world->FindByPath(spawner)->SetActive(true);
    Frames(1);
    platform::GameObject* truck = nullptr;
    for (HR_TrafficCar* traffic : world->FindAll<HR_TrafficCar>(true)) {
      if (traffic->gameObject().name().find(name) != std::string::npos) {
        truck = &traffic->gameObject();
        break;
      }
    }
    EXPECT_NE(truck, nullptr) << name;
    if (!truck) return *car;
    truck->SetActive(true);
    const Vector3 at = car->transform().position();
    truck->transform().SetPosition({at.x, 0, at.z + ahead});
    Frames(1);
    return *truck;
  }

  float SpawnHeight() const { return run->spawnPoint[0]->transform().position().y; }
};

TEST_F(RoadStuntsTest, LeavingAPatchEndMovesTheRearmostPatchInFront) {
  auto* road = world->FindByPath("/Road")->GetComponent<EnvironmentRegenerator>();
  ASSERT_NE(road, nullptr);
  float front = -1e9f;
  for (const auto& patch : road->patches) front = std::max(front, patch->transform().position().z);
  platform::GameObject* rear = world->FindByPath("/Road/Patch_00");
  platform::GameObject* next = world->FindByPath("/Road/Patch_01");
  const float nextZ = next->transform().position().z;
  // The car starts on the end of the first patch and drives off it; the recycling waits 1 s.
  Seconds(0.5);
  EXPECT_LT(rear->transform().position().z, 0);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(rear->transform().position().z, front + road->patchLengthZ);
  EXPECT_FLOAT_EQ(next->transform().position().z, nextZ);
}

TEST_F(RoadStuntsTest, AFuelCanRefillsTheTankAndStaysForTheNextCar) {
  StartRun();
  Frames(1);
  platform::GameObject* can = world->FindByPath("/PickUpSpawner/Group_02/FuelCan");
  ASSERT_NE(can, nullptr);
  ASSERT_TRUE(can->activeInHierarchy());
  run->PetrolFiller->SetFillAmount(0.4f);
  can->GetComponent<Petrol>()->OnTriggerEnter(CarBody());
  EXPECT_TRUE(gm().PetrolFilling);
  EXPECT_FALSE(can->transform().GetChild(0)->gameObject().activeSelf());
  // 0.01 a frame from 0.4: full after about 60 frames, and the refill stops there.
  int frames = 0;
  while (gm().PetrolFilling && frames++ < 120) Frames(1);
  EXPECT_NEAR(frames, 61, 1);
  EXPECT_FLOAT_EQ(run->PetrolFiller->fillAmount(), 1);
  EXPECT_TRUE(can->transform().GetChild(0)->gameObject().activeSelf());
  // Spent again as the car drives on.
  Frames(10);
  EXPECT_LT(run->PetrolFiller->fillAmount(), 1);
}

TEST_F(RoadStuntsTest, ALifterTruckCarriesTheCarUntilTheRideIsOver) {
  StartRun();
  platform::GameObject& truck = Truck("/LifterTruckSpawner", "LifterTruck", 30);
  auto* loader = truck.GetComponentInChildren<LoadOnTruck>();
  ASSERT_NE(loader, nullptr);
  auto* driver = truck.GetComponent<PlayerControl>();
  auto* traffic = truck.GetComponent<HR_TrafficCar>();
  ASSERT_NE(driver, nullptr);
  EXPECT_FALSE(driver->enabled());

  loader->OnTriggerEnter(CarBody());
  EXPECT_FALSE(car->activeSelf());
  EXPECT_TRUE(run->_LifterTruck);
  EXPECT_TRUE(truck.CompareTag("Player"));
  EXPECT_TRUE(driver->enabled());
  EXPECT_FALSE(traffic->enabled());
  EXPECT_EQ(LoadOnTruck::Instance.Get(), loader);
  EXPECT_FALSE(world->FindByPath("/PickUpSpawner")->activeSelf());

  // The ride's booster time (3 s) runs out, the ramp folds down and 1.5 s later the car is
  // back on the road where the deck model stands.
  Seconds(run->LoaderTruckTotelTime + 0.1f);
  EXPECT_FALSE(run->_LifterTruck);
  EXPECT_TRUE(world->FindByPath("/PickUpSpawner")->activeSelf());
  EXPECT_FALSE(car->activeSelf());
  Seconds(LoadOnTruck::kUnloadSeconds);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_TRUE(car->CompareTag("Player"));
  EXPECT_FALSE(truck.CompareTag("Player"));
  EXPECT_FALSE(driver->enabled());
  Seconds(LoadOnTruck::kHideDelay + 0.1f);
  EXPECT_FALSE(truck.activeSelf());
}

TEST_F(RoadStuntsTest, ARampTruckRollLandsOnTheRoadAndEndsTheJump) {
  StartRun();
  platform::GameObject& truck = Truck("/RampTruckSpawner", "RampTruck", 40);
  auto* launch = truck.GetComponentInChildren<RampTruckTrigger>();
  auto* roll = truck.GetComponentInChildren<RollTrigger>();
  ASSERT_NE(launch, nullptr);
  ASSERT_NE(roll, nullptr);
  auto* roller = car->GetComponent<BarrelRoller>();
  ASSERT_NE(roller, nullptr);

  const float booster = run->boosterLifeTime;
  launch->OnTriggerEnter(CarBody());
  EXPECT_TRUE(run->Jump);
  EXPECT_FALSE(control->enabled());
  EXPECT_NEAR(run->boosterLifeTime, booster + 1, 0.001f);
  EXPECT_FLOAT_EQ(car->GetComponent<platform::RigidBody>()->velocity().z, launch->Speed);

  roll->OnTriggerEnter(CarBody());
  EXPECT_TRUE(roller->isDoingBarrelRoll);
  int frames = 0;
  while (roller->isDoingBarrelRoll && frames++ < 600) Frames(1);
  Seconds(BarrelRoller::kSettleSeconds + 0.05f);
  // Landed: on the road's height, driving again, the landing's slow motion on.
  EXPECT_NEAR(car->transform().position().y, SpawnHeight(), 0.3f);
  EXPECT_TRUE(control->enabled());
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.5f);
  Seconds(2 * BarrelRoller::kJumpDelay);
  EXPECT_FALSE(run->Jump);
}

TEST_F(RoadStuntsTest, AFlightLandsThroughTheCarsBarrelRoller) {
  StartRun();
  Seconds(1);
  const float resting = car->transform().position().y;
  run->OnFly();
  Seconds(run->FlyingTotelTime / 2);
  EXPECT_GT(car->transform().position().y, SpawnHeight() + 2);
  Seconds(run->FlyingTotelTime / 2 + 0.05f);
  EXPECT_FALSE(run->_isFly);
  EXPECT_EQ(run->br.Get(), car->GetComponent<BarrelRoller>());
  Seconds(BarrelRoller::kSettleSeconds + 0.05f);
  EXPECT_LT(car->transform().position().y, SpawnHeight() + 0.5f);
  EXPECT_FLOAT_EQ(world->time().timeScale(), 0.5f);
  Seconds(1);
  EXPECT_NEAR(car->transform().position().y, resting, 0.05f);
}

}  // namespace
}  // namespace stunt::test
