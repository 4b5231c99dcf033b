// The drivable car: top speed, ramps and landings, handbrake, player input and touch buttons.
#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "platform/core/ProcessStatics.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/vehicle/CarInputButton.h"

namespace stunt::test {
namespace {

using platform::CarController;

// Drives cars over simple ground and checks speed, jumps, input sources, wheel models and effects.
// Inputs come in two ways: set directly on the controller, or reported to the world's input and
// read by a car under player control. They take effect as frames are stepped, so a test sets
// inputs, runs frames and then reads the car. Several tests depend on a reported key staying down
// until it is reported up.
class CarTest : public VehicleFixture {};

TEST_F(CarTest, FullThrottleReachesTopSpeedOnFlatGroundAndNoMore) {
  Ground({0, -0.5f, 0}, {40, 1, 2000});
  CarController* car = Car("car", {0, 0.1f, -950});
  car->SetTopSpeed(100);
  car->SetThrottleInput(1);
  float fastest = 0;
  for (int i = 0; i < 60 * 25; ++i) {
    Frames(1);
    // The peak is kept over the whole run, so a brief overshoot fails even if the car settles at
    // 100 afterwards.
    fastest = std::max(fastest, car->speed());
  }
  EXPECT_NEAR(car->speed(), 100.0f, 3.0f);
  EXPECT_LE(fastest, 100.5f);
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_NEAR(car->transform().position().x, 0.0f, 0.5f) << "drives straight";
}

TEST_F(CarTest, DrivesUpARampLeavesItAndLandsOnASecondDeck) {
  Ground({0, -0.5f, -40}, {20, 1, 80});  // the road up to the ramp, ending at z = 0
  // A 15 degree ramp: 8 m long, rising 2.14 m.
  GameObject* ramp = world->CreateObject("ramp");
  ramp->transform().SetPosition({0, 0, -4});
  // The height follows from the length: 8 * tan(15 degrees) = 2.14. With its centre at z = -4 the
  // ramp covers z = -8 to 0 and ends where the road does, leaving a 20 m gap to the second deck.
  ramp->AddComponent<platform::MeshCollider>()->SetWedge({8, 8 * std::tan(glm::radians(15.0f)), 8});
  Ground({0, 0.5f, 40}, {20, 1, 40});  // the second deck, from z = 20 to 60, top at y = 1
  CarController* car = Car("car", {0, 0.1f, -70});
  car->SetTopSpeed(80);
  car->SetThrottleInput(1);
  bool airborne = false;
  float highest = 0;
  for (int i = 0; i < 60 * 15 && car->transform().position().z < 35; ++i) {
    Frames(1);
    // Past z = 0 the ramp and the road are behind the car, so no wheel contact there means a real
    // jump and not a bounce on the way up.
    if (car->transform().position().z > 0 && car->wheelsOnGround() == 0) airborne = true;
    highest = std::max(highest, car->transform().position().y);
  }
  EXPECT_TRUE(airborne) << "it left the ramp";
  // Higher than the ramp's edge at 2.14, so the car kept rising after it left.
  EXPECT_GT(highest, 2.5f);
  Frames(60);
  const Vector3 p = car->transform().position();
  EXPECT_GT(p.z, 20.0f);
  EXPECT_NEAR(p.y, 1.0f, 0.3f) << "on the deck";
  EXPECT_EQ(car->wheelsOnGround(), 4);
  // An up component of 0.9 allows a tilt of about 26 degrees, which rules out a car on its side or
  // roof.
  EXPECT_GT(car->transform().up().y, 0.9f) << "on its wheels";
}

TEST_F(CarTest, HandbrakeWithPlayerControlOffStopsTheCar) {
  Ground({0, -0.5f, 0}, {200, 1, 2000});
  CarController* car = Car("car", {0, 0.1f, -900});
  car->SetPlayerControl(true);
  // The key is never reported up in this test. The throttle dropping to 0 below is therefore due
  // to losing player control, and the car later stops with the key still down.
  world->input().ReportKey(platform::Key::Up, true);
  Seconds(6);
  ASSERT_GT(car->speed(), 60.0f) << "driven by the player's throttle key";
  car->SetPlayerControl(false);
  EXPECT_FLOAT_EQ(car->throttleInput(), 0.0f) << "the player's inputs are released";
  car->SetHandbrakeInput(1);
  car->SetSteerInput(1);
  Seconds(10);
  EXPECT_LT(car->speed(), 1.0f);
  EXPECT_FLOAT_EQ(car->handbrakeInput(), 1.0f) << "kept while nobody reads the player's keys";
}

TEST_F(CarTest, ExternalControlKeepsThePlayersKeysOut) {
  Ground({0, -0.5f, 0}, {200, 1, 400});
  CarController* car = Car("car", {0, 0.1f, 0});
  car->SetPlayerControl(true);
  // Both flags are on here, and external control has to win.
  car->SetExternallyControlled(true);
  world->input().ReportKey(platform::Key::Up, true);
  Seconds(2);
  EXPECT_LT(car->speed(), 1.0f);
  // The key has been down throughout, so player control picks it up again without a new press.
  car->SetExternallyControlled(false);
  Seconds(2);
  EXPECT_GT(car->speed(), 10.0f);
}

TEST_F(CarTest, OnScreenThrottleButtonDrivesThePlayersCarAndTouchSteeringIsASetting) {
  Ground({0, -0.5f, 0}, {200, 1, 400});
  CarController* car = Car("car", {0, 0.1f, 0});
  car->SetPlayerControl(true);
  // The button is not given a car; its press has to reach the one under player control.
  GameObject* pedal = world->CreateObject("RaceBtn");
  auto* button = pedal->AddComponent<platform::CarInputButton>();
  button->Call("PointerDown");
  EXPECT_TRUE(button->pressing);
  Seconds(2);
  EXPECT_GT(car->forwardSpeed(), 10.0f);
  button->pressing = false;
  Frames(2);
  EXPECT_FLOAT_EQ(car->throttleInput(), 0.0f);
  // These settings are static and belong to no single car. Both are changed from their defaults
  // first, so the checks after ResetAll show that it really put them back.
  CarController::SetTouchControls(true);
  CarController::SetTouchSteering(platform::TouchSteering::Tilt);
  EXPECT_EQ(CarController::touchSteering(), platform::TouchSteering::Tilt);
  platform::ProcessStatics::ResetAll();
  EXPECT_EQ(CarController::touchSteering(), platform::TouchSteering::Buttons);
  EXPECT_FALSE(CarController::touchControls());
}

TEST_F(CarTest, AHeldCarStandsUnderAnyInputAndDrivesOnItsKeptInputsOnceLetGo) {
  Ground({0, -0.5f, 0}, {200, 1, 400});
  CarController* player = Car("player", {-20, 0.1f, 0});
  player->SetPlayerControl(true);
  CarController* driven = Car("driven", {20, 0.1f, 0});
  // One car takes its input from the keys and the other from direct calls, so holding is checked
  // for both sources.
  driven->SetExternallyControlled(true);
  driven->SetThrottleInput(1);
  driven->SetSteerInput(1);
  player->SetHeld(true);
  driven->SetHeld(true);
  world->input().ReportKey(platform::Key::Up, true);
  Seconds(3);
  for (CarController* car : {player, driven}) {
    SCOPED_TRACE(car->gameObject().name());
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f) << "it settles where it stands";
    EXPECT_FLOAT_EQ(car->steerAngle(), 0.0f) << "wheels straight";
    // Holding blocks the effect of the inputs and not their values: throttle reads 1 while the car
    // stands, and that same value drives it off after the release.
    EXPECT_FLOAT_EQ(car->throttleInput(), 1.0f) << "the input waits for the release";
  }
  player->SetHeld(false);
  driven->SetHeld(false);
  Seconds(2);
  EXPECT_GT(player->forwardSpeed(), 10.0f);
  EXPECT_GT(driven->forwardSpeed(), 10.0f);
  EXPECT_GT(driven->steerAngle(), 5.0f);
}

TEST_F(CarTest, KeySteeringRampsInWhileHeldAndBackFasterSoATapIsASmallCorrection) {
  Ground({0, -0.5f, 0}, {200, 1, 400});
  CarController* car = Car("car", {0, 0.1f, 0});
  car->SetPlayerControl(true);
  // Both rates are in steering units per second and are read from the car, so the timings below
  // follow if the tuning changes.
  const float rise = car->digitalSteerRise, fall = car->digitalSteerFall;
  platform::Input& in = world->input();
  in.ReportKey(platform::Key::Right, true);
  Frames(2);  // a tap: at most two physics steps see the key
  const float step = static_cast<float>(world->time().fixedStep());
  const float tap = car->steerInput();
  EXPECT_GT(tap, 0.0f);
  // Steering grows by at most rise * step in each physics step. With a rise of 4 and a step of
  // 0.02, for instance, two steps would give no more than 0.16.
  EXPECT_LE(tap, 2 * rise * step + 1e-4f) << "a tap is a small correction";
  Seconds(1.0f / rise + 0.1f);
  EXPECT_FLOAT_EQ(car->steerInput(), 1.0f) << "full lock once held long enough";
  in.ReportKey(platform::Key::Right, false);
  in.ReportKey(platform::Key::Left, true);
  // Going from full lock to straight takes 1 / fall seconds. Stopping 0.05 s earlier must leave a
  // little right lock even though the left key is already down; the next 0.1 s crosses zero.
  Seconds(1.0f / fall - 0.05f);
  EXPECT_GT(car->steerInput(), 0.0f) << "back to straight at the fall rate first";
  Seconds(0.1f);
  EXPECT_LT(car->steerInput(), 0.0f);
  in.ReportKey(platform::Key::Left, false);
  Seconds(1.0f / fall + 0.05f);
  EXPECT_FLOAT_EQ(car->steerInput(), 0.0f);
  in.ReportAxis(platform::Axis::Steer, 0.8f);
  // Two frames are too few to ramp in from 0, so an exact 0.8 shows that the axis skips the ramp.
  Frames(2);
  EXPECT_FLOAT_EQ(car->steerInput(), 0.8f) << "an analogue axis is taken as it is";
}

TEST_F(CarTest, TeleportPutsTheCarAtRestAtThePose) {
  Ground({0, -0.5f, 0}, {200, 1, 400});
  CarController* car = Car("car", {0, 0.1f, 0});
  car->SetThrottleInput(1);
  Seconds(2);
  // Released before the jump, so the throttle cannot push the car away from the new pose.
  car->SetThrottleInput(0);
  car->Teleport({10, 0.1f, 50}, platform::math::FromEuler({0, 90, 0}));
  Frames(2);
  EXPECT_LT(car->speed(), 1.0f);
  EXPECT_NEAR(car->transform().position().x, 10.0f, 0.05f);
  EXPECT_NEAR(car->transform().position().z, 50.0f, 0.05f);
}

TEST_F(CarTest, WheelModelsRollWithTheSpeedAndSteerWithTheInput) {
  Ground({0, -0.5f, 0}, {200, 1, 400});
  CarController* car = Car("car", {0, 0.1f, -150});
  car->SetThrottleInput(0.3f);
  while (car->forwardSpeed() < 15) Frames(1);
  car->SetThrottleInput(0);
  // Rolling forwards: the wheel turns by the distance rolled over its radius.
  float turned = 0, previous = car->wheels[2].spin;
  const float startZ = car->transform().position().z;
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    // Adding 360 and taking the remainder keeps the difference right when the spin wraps: from 350
    // to 10 gives -340 + 360 = 20. The wheel must roll forwards and turn less than a full circle
    // per frame.
    turned += std::fmod(car->wheels[2].spin - previous + 360, 360.0f);
    previous = car->wheels[2].spin;
  }
  const float metres = car->transform().position().z - startZ;
  // Distance over radius is an angle in radians: 3.5 m on a radius of 0.35 m would be 10 radians,
  // or about 573 degrees.
  EXPECT_NEAR(turned, glm::degrees(metres / car->wheels[2].radius), 10.0f);
  // The model turns with it: its up axis leans forwards as the top of the tyre rolls ahead.
  const platform::Quaternion local =
      glm::inverse(car->transform().rotation()) * car->wheels[2].model->transform().rotation();
  const Vector3 up = local * Vector3(0, 1, 0);
  // Taken relative to the car's body, a wheel turned by the spin angle about its axle has an up
  // axis with z = sin(spin), for example 0.5 at 30 degrees.
  EXPECT_NEAR(up.z, std::sin(glm::radians(car->wheels[2].spin)), 0.02f);
  EXPECT_FLOAT_EQ(car->wheels[0].steerAngle, 0.0f);
  car->SetSteerInput(1);
  Frames(30);
  EXPECT_GT(car->wheels[0].steerAngle, 10.0f) << "front wheels steer right";
  EXPECT_FLOAT_EQ(car->wheels[0].steerAngle, car->steerAngle());
  EXPECT_FLOAT_EQ(car->wheels[2].steerAngle, 0.0f) << "rear wheels do not steer";
  const platform::Quaternion front =
      glm::inverse(car->transform().rotation()) * car->wheels[0].model->transform().rotation();
  // Steering right by an angle gives the axle z = -sin(angle), about -0.17 at 10 degrees. Rolling
  // turns the wheel about this same axle, so the spin does not disturb the check.
  EXPECT_LT((front * Vector3(1, 0, 0)).z, -0.1f) << "the front wheel's axle turns with it";
}

TEST_F(CarTest, SlidingTyresThrowUpDustAndAHardHitThrowsSparks) {
  Ground({0, -0.5f, 0}, {200, 1, 400});
  GameObject* wall = world->CreateObject("wall");
  wall->transform().SetPosition({0, 1, 120});
  wall->AddComponent<platform::BoxCollider>()->SetSize({200, 2, 1});
  CarController* car = Car("car", {0, 0.1f, 0});
  auto effect = [&](const char* name) {
    GameObject* o = world->CreateObject(name, &car->transform());
    auto* p = o->AddComponent<platform::ParticleSystem>();
    // Starts without any emission of its own, so the rates and particles measured below come from
    // the car.
    p->emissionRate = 0;
    p->playOnStart = false;
    return p;
  };
  car->dust = effect("Dust");
  car->sparks = effect("Sparks");
  car->dust->Play();
  car->SetThrottleInput(1);
  Seconds(3);
  ASSERT_GT(car->speed(), 50.0f);
  const float rolling = car->dust->emissionRate;
  EXPECT_LT(rolling, car->dustRate * 0.1f) << "rolling straight: hardly any";
  car->SetThrottleInput(0);
  car->SetHandbrakeInput(1);
  car->SetSteerInput(1);
  float most = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // The slide changes from frame to frame, so the strongest rate within the half second counts.
    most = std::max(most, car->dust->emissionRate);
  }
  EXPECT_GT(most, car->dustRate * 0.25f) << "sliding on the handbrake";
  EXPECT_EQ(car->sparks->particleCount(), 0);
  // Handbrake and steering are let go before the jump, so the car runs straight at the wall from
  // 59.5 m away.
  car->SetHandbrakeInput(0);
  car->SetSteerInput(0);
  car->Teleport({0, 0.1f, 60}, platform::math::Identity());
  car->SetThrottleInput(1);
  // Stops on the first frame with particles, so the effect's position is read close to the moment
  // of the hit.
  for (int i = 0; i < 60 * 6 && car->sparks->particleCount() == 0; ++i) Frames(1);
  EXPECT_GT(car->sparks->particleCount(), 10) << "sparks where it hit the wall";
  // The wall is 1 m thick around z = 120, so its near face is at 119.5. The effect must sit there
  // and not at the middle of the car.
  EXPECT_NEAR(car->sparks->transform().position().z, 119.5f, 1.0f);
}

}  // namespace
}  // namespace stunt::test
