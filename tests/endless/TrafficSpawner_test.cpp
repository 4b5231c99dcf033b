// The level scene manager's simple endless traffic on a world built here: cars from the pool at
// intervals ahead of the player, nothing once the level is lost, the end of the road, an item
// that passes through; and the side slide of its car.
#include "endless/TrafficSpawner.h"

#include <gtest/gtest.h>

#include "career/CareerTest.h"
#include "endless/TrafficCarBehaviour.h"
#include "endless/Vehicle_AI.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace stunt::test {
namespace {

class TrafficSpawnerTest : public CareerTest {
 protected:
  TrafficSpawnerTest() : CareerTest(STUNT_CONTENT_DIR) {
    player = world->CreateObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0, 0, 100});
    platform::GameObject* point = world->CreateObject("Lane");
    point->transform().SetPosition({3.5f, 0.5f, 0});
    platform::GameObject* holder = world->CreateObject("Spawner");
    spawner = holder->AddComponent<TrafficSpawner>();
    spawner->SpawnPoints.emplace_back(point);
    spawner->TrafficCar.emplace_back("DeathRaceTraffic_00");
    spawner->SpawningDist = 200;
    spawner->carSpawnDelay = 1;
  }
  int Spawned() const {
    const platform::Template* car = spawner->TrafficCar[0].Get();
    platform::Pool* pool = world->System<platform::PoolRegistry>().Find(TrafficSpawner::kPoolName);
    return pool && car ? pool->spawned(*car) : 0;
  }

  platform::GameObject* player = nullptr;
  TrafficSpawner* spawner = nullptr;
};

TEST_F(TrafficSpawnerTest, CarsComeAtIntervalsAheadOfThePlayerAndNotOnceTheLevelIsLost) {
  Seconds(1.05);
  ASSERT_EQ(Spawned(), 1);
  const TrafficCarBehaviour* car = world->FindFirst<TrafficCarBehaviour>();
  ASSERT_NE(car, nullptr);
  EXPECT_FLOAT_EQ(car->transform().position().x, 3.5f);
  EXPECT_NEAR(car->transform().position().z, 300 + car->CarSpeed / 60, 0.5);
  // A shorter interval counts from the next car on: 2.0 s, then 2.5 s.
  spawner->SetCarSpawnDelay(0.5f);
  Seconds(1.0);
  EXPECT_EQ(Spawned(), 2);
  Seconds(0.5);
  EXPECT_EQ(Spawned(), 3);
  gm().fail = true;
  Seconds(2);
  EXPECT_EQ(Spawned(), 3);
}

TEST_F(TrafficSpawnerTest, AtTheEndOfTheRoadACarGoesBackToItsPool) {
  Seconds(1.05);
  TrafficCarBehaviour* car = world->FindFirst<TrafficCarBehaviour>();
  ASSERT_NE(car, nullptr);
  platform::GameObject* end = world->CreateObject("EndOfRoad");
  end->SetTag("EndOfRoad");
  auto* box = end->AddComponent<platform::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({20, 10, 4});
  end->transform().SetPosition(car->transform().position() + platform::Vector3(0, 0, 1));
  gm().fail = true;  // no more cars
  Seconds(0.5);
  EXPECT_EQ(Spawned(), 0);
}

class VehicleAiTest : public CareerTest {
 protected:
  VehicleAiTest() : CareerTest(STUNT_CONTENT_DIR) {
    car = world->CreateObject("Car");
    ai = car->AddComponent<Vehicle_AI>();
    ai->MoveLeftLimit = -6;
    ai->MoveRightLimit = 6;
    ai->L_R_MoveSpeed = 8;
    Frames(1);
  }
  platform::GameObject* car = nullptr;
  Vehicle_AI* ai = nullptr;
};

TEST_F(VehicleAiTest, HeldSideButtonsSlideAndCreepForwardWithinTheLimits) {
  gm().PlayerRotation = false;
  ai->moveleft = true;
  Seconds(0.5);
  EXPECT_NEAR(car->transform().position().x, -4, 0.1);
  EXPECT_NEAR(car->transform().position().z, 2.5, 0.1);
  Seconds(1);
  EXPECT_NEAR(car->transform().position().x, -6, 0.15);  // stops at the limit
  // With the buttons up (PlayerRotation set) the next frame clears the slide.
  gm().PlayerRotation = true;
  Frames(1);
  EXPECT_FALSE(ai->moveleft);
}

TEST_F(VehicleAiTest, TheMagnetEndsTenSecondsAfterItWasFirstSeen) {
  save().Magnet = true;
  Seconds(9.9);
  EXPECT_TRUE(save().Magnet);
  Seconds(0.2);
  EXPECT_FALSE(save().Magnet);
}

}  // namespace
}  // namespace stunt::test
