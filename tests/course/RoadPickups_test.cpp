// The endless road's small pieces: the fuel can starts a refill and blinks out for 0.2 s, for
// every car that passes; a patch end recycles the road a second after the car leaves it; the 2D
// mini game's dropping object reloads its scene when it lands.
#include <gtest/gtest.h>

#include "StuntTest.h"
#include "course/PatchEndTrigger.h"
#include "course/Petrol.h"
#include "course/check_Dropping.h"
#include "platform/core/Scene.h"
#include "platform/fx/AudioSource.h"

namespace stunt::test {
namespace {

TEST_F(StuntTest, AFuelCanStartsTheRefillAndBlinksOutForEveryCar) {
  platform::GameObject* can = Volume("Petrol", {0, 1, 0}, {2, 2, 2});
  can->AddComponent<platform::AudioSource>()->clip = platform::AudioClipRef("tone:880:0.2");
  can->AddComponent<Petrol>();
  platform::GameObject* model = world->CreateObject("Can", &can->transform());
  Frames(2);

  Body("Traffic", "Traffic", {0, 1, 0}, {1, 1, 1});
  Frames(3);
  EXPECT_FALSE(gm().PetrolFilling) << "only the player's car refills";
  EXPECT_TRUE(model->activeSelf());

  int plays = 0;
  for (const char* name : {"First", "Second"}) {
    SCOPED_TRACE(name);
    gm().PetrolFilling = false;
    platform::GameObject* car = Body(name, "Player", {0, 1, 0}, {1, 1, 1});
    Frames(2);
    EXPECT_TRUE(gm().PetrolFilling);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(recorder->Plays("tone:880:0.2"), ++plays);
    Seconds(0.25);
    EXPECT_TRUE(model->activeSelf()) << "back 0.2 s later";
    world->Destroy(car);
    Frames(1);
  }
}

TEST_F(StuntTest, APatchEndRecyclesTheRoadASecondAfterTheCarLeavesIt) {
  platform::GameObject* road = world->CreateObject("Road");
  auto* recycler = road->AddComponent<FakeRecycler>();
  platform::GameObject* patch = world->CreateObject("Patch_01", &road->transform());
  Volume("End", {0, 1, 0}, {10, 2, 1}, &patch->transform())->AddComponent<PatchEndTrigger>();
  platform::GameObject* car = Body("Car", "Player", {0, 1, 0}, {1, 1, 1});
  Frames(3);
  EXPECT_EQ(recycler->recycles, 0) << "entering recycles nothing";

  car->transform().SetPosition({0, 1, 5});
  Frames(2);
  Seconds(0.9);
  EXPECT_EQ(recycler->recycles, 0);
  Seconds(0.2);
  EXPECT_EQ(recycler->recycles, 1);

  // A patch end with no recycler above it says so.
  Volume("Loose", {50, 1, 0}, {10, 2, 1})->AddComponent<PatchEndTrigger>();
  Frames(2);
  EXPECT_TRUE(log.Contains("PatchEndTrigger: Loose has no road recycler above it !"));
}

TEST_F(StuntTest, TheDroppingObjectReloadsTheMiniGameWhenItLands) {
  platform::GameObject* dropping = Body("Car", "Untagged", {0, 5, 0}, {1, 1, 1});
  dropping->AddComponent<check_Dropping>();
  Volume("Wall", {0, 5, 0}, {3, 3, 3})->SetTag("Wall");
  Frames(3);
  EXPECT_NE(world->activeScene().name(), "Car2dGame");

  Volume("Ground", {0, 5, 0}, {3, 3, 3})->SetTag("Land");
  Frames(3);
  EXPECT_EQ(world->activeScene().name(), "Car2dGame");
}

}  // namespace
}  // namespace stunt::test
