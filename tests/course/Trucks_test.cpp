// Trucks: the loader takes the car once, shows the car's model on its deck, folds its ramp
// 1.5 s later, hands itself to the player, and on unloading puts the car back at the deck model
// of the current car, sends itself on and is hidden ready again; traffic that runs into it is
// wrecked, loaded or not. The ramp truck launches every car the same way.
#include <gtest/gtest.h>

#include <string>

#include "StuntTest.h"
#include "course/LoadOnTruck.h"
#include "course/RampTruckTrigger.h"
#include "platform/fx/Animation.h"
#include "platform/fx/AudioSource.h"

namespace stunt::test {
namespace {

using platform::Vector3;

class LoaderTest : public StuntTest {
 protected:
  void SetUp() override {
    car = MakeCar();
    gm().CurrentPlayer = 1;
    // The truck: a driving body whose loader holds the trigger and the solid deck, with the
    // deck holder (three car models) under it, and a ramp at the back.
    truck = Body("LifterTruck", "Untagged", {0, 1, 20}, {2.4f, 1, 8});
    truck->GetComponent<platform::BoxCollider>()->SetCenter({0, 1.5f, 0});
    BodyOf(*truck).SetMass(5000);
    truckDriver = truck->AddComponent<FakeDriver>();
    truckDriver->SetEnabled(false);
    traffic = truck->AddComponent<FakeTraffic>();
    truck->AddComponent<platform::AudioSource>()->SetEnabled(false);

    platform::GameObject* loader = Volume("Loader", {0, 1, 15}, {2.4f, 2, 2}, &truck->transform());
    loader->AddComponent<platform::AudioSource>();
    // The deck, solid, above the car's roof as it drives in.
    auto* deckBox = loader->AddComponent<platform::BoxCollider>();
    deckBox->SetSize({2.4f, 0.4f, 6});
    deckBox->SetCenter({0, 0.8f, 0});
    platform::GameObject* deck = world->CreateObject("Deck", &loader->transform());
    auto* animation = deck->AddComponent<platform::Animation>();
    animation->clips.resize(2);
    animation->clips[0].name = "CarLoadAnim";
    animation->clips[0].length = 1;
    animation->clips[1].name = "CarUnloadAnim";
    animation->clips[1].length = 1;
    for (int i = 0; i < 3; ++i) {
      platform::GameObject* model =
          world->CreateObject("Model" + std::to_string(i), &deck->transform());
      model->transform().SetLocalPosition({0, 1, 1.0f + static_cast<float>(i)});
      model->SetActive(false);
    }
    ramp = world->CreateObject("Ramp", &truck->transform());
    ramp->transform().SetLocalPosition({0, 0, -4});
    loadOnTruck = loader->AddComponent<LoadOnTruck>();
    loadOnTruck->Ramp = ramp;
    Frames(2);
  }
  platform::GameObject& Loader() const { return loadOnTruck->gameObject(); }
  platform::GameObject& Model(int i) const {
    return Loader().transform().Find("Deck/Model" + std::to_string(i))->gameObject();
  }
  platform::BoxCollider& LoadingTrigger() const {
    return *Loader().GetComponent<platform::BoxCollider>();
  }
  float RampAngle() const { return ramp->transform().localEulerAngles().x; }
  /// The car drives up to the loader's trigger.
  void DriveOn() {
    car->transform().SetPosition({0, 1, 12.5f});
    BodyOf(*car).SetVelocity({0, 0, 20});
    for (int i = 0; i < 10 && car->activeSelf(); ++i) Frames(1);
    ASSERT_FALSE(car->activeSelf()) << "the car never got on";
  }

  platform::GameObject* car = nullptr;
  platform::GameObject* truck = nullptr;
  platform::GameObject* ramp = nullptr;
  FakeDriver* truckDriver = nullptr;
  FakeTraffic* traffic = nullptr;
  LoadOnTruck* loadOnTruck = nullptr;
};

TEST_F(LoaderTest, TheCarIsLoadedOnceAndThePlayerDrivesTheTruck) {
  EXPECT_EQ(LoadOnTruck::Instance.Get(), loadOnTruck);
  DriveOn();
  EXPECT_EQ(loadOnTruck->PlayerCar.Get(), car);
  EXPECT_TRUE(Model(1).activeSelf()) << "the deck shows the current car";
  EXPECT_FALSE(Model(0).activeSelf());
  EXPECT_TRUE(Loader()
                  .transform()
                  .Find("Deck")
                  ->gameObject()
                  .GetComponent<platform::Animation>()
                  ->IsPlaying("CarLoadAnim"));
  EXPECT_FALSE(LoadingTrigger().enabled());
  EXPECT_TRUE(truck->CompareTag("Player"));
  EXPECT_TRUE(truckDriver->enabled());
  EXPECT_FALSE(traffic->enabled());
  EXPECT_TRUE(truck->GetComponent<platform::AudioSource>()->enabled());
  EXPECT_EQ(camera->target.Get(), truck);
  EXPECT_EQ(run->truckLoads, 1);

  // Another car tagged "Player" in the loader's place loads nothing.
  platform::GameObject* other =
      Body("Another", "Player", Loader().transform().position(), {1, 1, 1});
  Frames(5);
  EXPECT_TRUE(other->activeSelf());
  EXPECT_EQ(run->truckLoads, 1);
}

TEST_F(LoaderTest, TheLoaderThatTakesTheCarIsTheOneUnloaded) {
  // A second loader of the pool, created later, is not registered until it takes the car.
  platform::GameObject* second = Volume("Second", {30, 1, 15}, {2.4f, 2, 2});
  second->AddComponent<LoadOnTruck>();
  Frames(1);
  EXPECT_EQ(LoadOnTruck::Instance.Get(), loadOnTruck);
  car->transform().SetPosition({30, 1, 15});
  for (int i = 0; i < 10 && car->activeSelf(); ++i) Frames(1);
  ASSERT_FALSE(car->activeSelf());
  EXPECT_EQ(LoadOnTruck::Instance->gameObject().name(), "Second");
}

TEST_F(LoaderTest, TheRampFoldsUpOnlyAfterTheLoadingAnimationHasPlayedOnAnOpenRamp) {
  DriveOn();
  Seconds(1.45);
  EXPECT_NEAR(RampAngle(), 0, 1e-3f);
  Seconds(0.55);
  EXPECT_NEAR(RampAngle(), 90 * 0.5f, 3) << "halfway through its 1 s turn";
  Seconds(0.6);
  EXPECT_NEAR(RampAngle(), 90, 0.1f);
}

TEST_F(LoaderTest, TheCarRidesTheTruckAndIsReleasedAtTheDeckModelOfItsOwnCar) {
  DriveOn();
  Seconds(3);
  // The player drives the truck on; the car's model rides on the deck.
  truck->transform().SetPosition({3, 1, 200});
  Frames(1);
  const Vector3 deckModel = Model(1).transform().position();
  EXPECT_NEAR(deckModel.z, 200 - 5 + 2, 1e-3f);

  const double unloaded = world->time().gameTime();
  loadOnTruck->UnloadTruck();
  EXPECT_TRUE(Loader()
                  .transform()
                  .Find("Deck")
                  ->gameObject()
                  .GetComponent<platform::Animation>()
                  ->IsPlaying("CarUnloadAnim"));
  Seconds(0.6);
  EXPECT_NEAR(RampAngle(), 0, 0.1f) << "the ramp is down in 0.5 s";
  EXPECT_FALSE(car->activeSelf());

  for (int i = 0; i < 120 && !car->activeSelf(); ++i) Frames(1);
  ASSERT_TRUE(car->activeSelf());
  EXPECT_NEAR(world->time().gameTime() - unloaded, LoadOnTruck::kUnloadSeconds, 1.5 * kFrame);
  const Vector3 back = car->transform().position();
  EXPECT_NEAR(glm::length(back - deckModel), 0, 1e-3f) << "at car 1's model, not the loading spot";
  EXPECT_FALSE(Loader().transform().Find("Deck")->gameObject().activeSelf());
  EXPECT_TRUE(truck->CompareTag("Untagged"));
  EXPECT_FALSE(truckDriver->enabled());
  EXPECT_TRUE(traffic->enabled());
  EXPECT_FALSE(truck->GetComponent<platform::AudioSource>()->enabled());
  EXPECT_EQ(camera->target.Get(), car);
  Frames(3);
  EXPECT_GT(BodyOf(*truck).velocity().z, 1) << "the emptied truck is sent on";

  Seconds(1.5);
  EXPECT_FALSE(truck->activeSelf()) << "hidden, ready to be spawned again";
  EXPECT_TRUE(LoadingTrigger().enabled());
  EXPECT_TRUE(Loader().transform().Find("Deck")->gameObject().activeSelf());
  EXPECT_FALSE(Model(1).activeSelf());
}

TEST_F(LoaderTest, TrafficThatRunsIntoTheLoaderIsWreckedLoadedOrNot) {
  auto ram = [&](const std::string& name) {
    platform::GameObject* hit =
        Body(name, "Traffic", Loader().transform().position() + Vector3(0, 0, -6), {2, 3, 3});
    BodyOf(*hit).SetVelocity({0, 0, 30});
    auto* wreck = hit->AddComponent<FakeTraffic>();
    for (int i = 0; i < 30 && wreck->wrecks == 0; ++i) Frames(1);
    const int wrecks = wreck->wrecks;
    world->Destroy(hit);
    Frames(1);
    return wrecks;
  };
  EXPECT_GE(ram("Empty"), 1);
  DriveOn();
  EXPECT_GE(ram("Loaded"), 1);
}

TEST_F(StuntTest, TheRampTruckLaunchesEveryCarTheSameWay) {
  platform::GameObject* car = MakeCar();
  platform::GameObject* truck = world->CreateObject("RampTruck");
  truck->transform().SetPosition({4, 0, 50});
  platform::GameObject* launch = world->CreateObject("CarPosition", &truck->transform());
  launch->transform().SetLocalPosition({0, 3, 2});
  launch->transform().SetLocalEulerAngles({-20, 0, 0});
  auto* rampTrigger = Volume("RampTrigger", {4, 1, 46}, {3, 2, 2}, &truck->transform())
                          ->AddComponent<RampTruckTrigger>();
  rampTrigger->_CarPosition = launch;
  rampTrigger->Speed = 65;
  Frames(2);

  const Vector3 speeds[] = {{0, 0, 5}, {0, 0, 30}, {3, -2, 80}};
  float booster = 0;
  for (const Vector3& speed : speeds) {
    SCOPED_TRACE(speed.z);
    car->transform().SetPositionAndRotation({4, 1, 43.5f}, platform::math::Identity());
    BodyOf(*car).SetVelocity(speed);
    driver->SetEnabled(true);
    run->Jump = false;
    for (int i = 0; i < 30 && !run->Jump; ++i) Frames(1);
    ASSERT_TRUE(run->Jump);
    EXPECT_EQ(rampTrigger->_playercar.Get(), car);
    EXPECT_FALSE(driver->enabled()) << "the car does not drive in the air";
    EXPECT_NEAR(BodyOf(*car).velocity().x, 0, 0.5f);
    EXPECT_NEAR(BodyOf(*car).velocity().z, 65, 0.5f);
    booster += RampTruckTrigger::kBoosterSeconds;
    EXPECT_FLOAT_EQ(run->boosterLifeTime, booster);
    // Put at the launch pose, then lifted 200 m/s over the step along its up axis.
    const platform::Transform& pose = launch->transform();
    EXPECT_LT(platform::math::Angle(car->transform().rotation(), pose.rotation()), 0.5f);
    const Vector3 lifted = pose.position() + pose.up() * (RampTruckTrigger::kLift * 0.02f);
    EXPECT_NEAR(glm::length(car->transform().position() - lifted), 0, 1e-3f);
    car->transform().SetPosition({4, 1, -100});
    BodyOf(*car).SetVelocity({0, 0, 0});
    Frames(3);
  }
}

}  // namespace
}  // namespace stunt::test
