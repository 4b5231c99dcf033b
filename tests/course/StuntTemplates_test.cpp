// The stunt templates of the content, as the endless mode spawns them: the ramp truck launches
// a real car over its roll ramp, which turns it by its launch speed and lands it; the lifter
// truck takes the car onto its deck and lets it off behind itself; the fuel can refills.
#include <gtest/gtest.h>

#include <string>

#include "StuntTest.h"
#include "course/LoadOnTruck.h"
#include "course/RampTruckTrigger.h"
#include "course/RollTrigger.h"
#include "platform/core/Assets.h"
#include "platform/core/Template.h"

namespace stunt::test {
namespace {

using platform::Vector3;

// Runs on the game's own content instead of the small course fixture, so these tests also catch a
// template whose children or settings no longer fit the code.
class StuntTemplateTest : public StuntTest {
 protected:
  StuntTemplateTest() : StuntTest(STUNT_CONTENT_DIR) {
    platform::GameObject* road = world->CreateObject("Road");
    // The box is 1 high and centred at -0.5, which puts the road surface at y = 0, the same height
    // as the spawn points. It reaches from z = -1000 to 1000.
    road->AddComponent<platform::BoxCollider>()->SetSize({30, 1, 2000});
    road->transform().SetPosition({0, -0.5f, 0});
    SpawnAt(0);
  }
  platform::GameObject* Spawn(const std::string& name, const Vector3& at) {
    const platform::Template* t = platform::Assets<platform::Template>::Find(name);
    // A fatal assertion cannot be used in a function that returns a value, so a missing template
    // is recorded as a failure and null is returned.
    EXPECT_NE(t, nullptr) << name;
    return t ? world->Instantiate(*t, at, platform::math::Identity()) : nullptr;
  }
  /// Car 1 of the game as the endless mode drives it: with its lane driving and roller.
  platform::GameObject* RealCar(const Vector3& at) {
    // The number must match the template: the lifter test expects the deck model with this index
    // to appear.
    gm().CurrentPlayer = 1;
    platform::GameObject* car = Spawn("Car_01", at);
    driver = car->AddComponent<FakeDriver>();
    roller = car->AddComponent<BarrelRoller>();
    return car;
  }
  /// A truck as the traffic drives it: at a steady speed, with its own lane driving (off) and
  /// traffic-car components.
  platform::GameObject* Truck(const std::string& name, const Vector3& at) {
    platform::GameObject* truck = Spawn(name, at);
    // Kinematic, so the car's contact cannot push the truck and it stays at its place in the lane.
    BodyOf(*truck).SetIsKinematic(true);
    truck->AddComponent<FakeDriver>()->SetEnabled(false);
    truck->AddComponent<FakeTraffic>();
    return truck;
  }
  Vector3 At(platform::GameObject& root, const std::string& path) const {
    return root.transform().Find(path)->position();
  }
};

// The car is set straight onto the launch trigger; from there physics carries it over the roll
// ramp and down beyond the truck.
TEST_F(StuntTemplateTest, TheRampTruckLaunchesACarThatRollsTwiceAndLands) {
  platform::GameObject* truck = Truck("RampTruck", {0, 0, 200});
  platform::GameObject* car = RealCar({0, 0.05f, 150});
  Frames(2);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  const auto* launch =
      truck->transform().Find("RampTrigger")->gameObject().GetComponent<RampTruckTrigger>();
  ASSERT_NE(launch, nullptr);
  ASSERT_EQ(launch->Speed, 65);

  car->transform().SetPosition(At(*truck, "RampTrigger"));
  // The triggers need a few frames to notice a car that was moved by hand; the cap ends the wait
  // if they never do.
  for (int i = 0; i < 10 && !roller->isDoingBarrelRoll; ++i) Frames(1);
  ASSERT_TRUE(run->Jump) << "launched";
  ASSERT_TRUE(roller->isDoingBarrelRoll) << "over the roll ramp";
  const auto* roll = truck->transform().Find("RollRamp")->gameObject().GetComponent<RollTrigger>();
  EXPECT_EQ(roll->rollCount, 2) << "65 m/s gives two turns";
  // Two turns of 0.65 s make the 1.3 s in the log.
  EXPECT_TRUE(log.Contains("Time = 1.3")) << "of 0.65 s each";

  // Lane driving is off while the car is in the air and must be back on after the landing, or the
  // player could no longer steer.
  EXPECT_FALSE(driver->enabled());
  // Any of the three lines may be chosen, so only the sum of their plays is fixed.
  EXPECT_EQ(recorder->Plays("voice_awesome") + recorder->Plays("voice_wow") +
                recorder->Plays("voice_yeah"),
            1)
      << "one voice line cheers";

  for (int i = 0; i < 300 && run->landings == 0; ++i) Frames(1);
  EXPECT_EQ(run->landings, 1);
  EXPECT_TRUE(driver->enabled());
  EXPECT_GT(car->transform().position().z, truck->transform().position().z + 10)
      << "over the truck";
  // The jump flag may outlast the landing a little, so it is checked only after a short wait.
  Seconds(0.6);
  EXPECT_FALSE(run->Jump);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(StuntTemplateTest, TheLifterTruckCarriesTheCarsOwnModelAndLetsItOffBehind) {
  platform::GameObject* truck = Truck("LifterTruck", {0, 0, 200});
  platform::GameObject* car = RealCar({0, 0.05f, 150});
  Frames(2);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  // The unloading below goes through this static instance, so it must be the loader of the truck
  // spawned here.
  ASSERT_EQ(LoadOnTruck::Instance->gameObject().name(), "Loader");
  const platform::Transform* deck = truck->transform().Find("Loader/Deck");
  ASSERT_NE(deck, nullptr);
  ASSERT_EQ(deck->childCount(), 30) << "a model of every car";

  car->transform().SetPosition(truck->transform().position() + Vector3(0, 0.05f, -6.5f));
  for (int i = 0; i < 10 && car->activeSelf(); ++i) Frames(1);
  ASSERT_FALSE(car->activeSelf());
  // Child 1 of the deck is the model for CurrentPlayer 1. It stands in for the real car, which is
  // inactive during the ride.
  EXPECT_TRUE(deck->GetChild(1)->gameObject().activeSelf());
  // The truck carries the player's tag during the ride, so whatever looks for the player by tag,
  // as the test's camera does, finds the truck.
  EXPECT_TRUE(truck->CompareTag("Player"));
  EXPECT_EQ(run->truckLoads, 1);
  Seconds(1.5);
  EXPECT_NEAR(deck->GetChild(1)->position().y, 1.5f, 0.01f) << "up on the bed";
  Seconds(1.5);

  LoadOnTruck::Instance->UnloadTruck();
  Seconds(1.6);
  ASSERT_TRUE(car->activeSelf());
  EXPECT_LT(car->transform().position().z, 200 - 8) << "let off behind the truck";
  EXPECT_NEAR(car->transform().position().y, 0.15f, 0.2f) << "on the road";
  // After the ride the camera has to be back on the car, since the truck is switched off soon
  // afterwards.
  EXPECT_EQ(camera->target.Get(), car);
  Seconds(1.5);
  EXPECT_FALSE(truck->activeSelf());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(StuntTemplateTest, TheFuelCanRefillsAndBlinks) {
  platform::GameObject* can = Spawn("FuelCan", {0, 0, 50});
  platform::GameObject* car = RealCar({0, 0.05f, 0});
  Frames(2);
  car->transform().SetPosition({0, 0.05f, 50});
  Frames(3);
  EXPECT_TRUE(gm().PetrolFilling);
  EXPECT_FALSE(can->transform().Find("Model")->gameObject().activeSelf());
  // Longer than the 0.2 s the can stays hidden, so the model must be back.
  Seconds(0.3);
  EXPECT_TRUE(can->transform().Find("Model")->gameObject().activeSelf());
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
}  // namespace stunt::test
