// The racers' finish line: laid over the race's finish, it completes every racer that drives
// through it, also after the level has hidden the finish for the player.
#include "race/RaceFinishLine.h"

#include <gtest/gtest.h>

#include "RaceTest.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace stunt::test {
namespace {

class RaceFinishLineTest : public RaceTest {
 protected:
  /// The level's finish at z = 50, turned a quarter round, shown only when the level says so.
  platform::GameObject* Finish(bool trigger = true) {
    platform::GameObject* finish = world->CreateObject("Finish");
    finish->SetTag("Finish");
    finish->SetActive(false);
    finish->transform().SetPositionAndRotation({0, 0, 50}, platform::math::FromEuler({0, 90, 0}));
    auto* box = finish->AddComponent<platform::BoxCollider>();
    box->SetSize({1.5f, 4, 12});  // across the road once turned
    box->SetCenter({0, 2, 0});
    box->SetIsTrigger(trigger);
    return finish;
  }
  /// A racer driving along +Z at 20 m/s from `z`, its collider on a child as on the cars.
  VehicleStats* Driving(const std::string& name, float z) {
    VehicleStats* stats = Racer(name, {0, 1, z});
    auto* rb = stats->gameObject().AddComponent<platform::RigidBody>();
    rb->SetUseGravity(false);
    platform::GameObject* body = world->CreateObject(name + "_body", &stats->transform());
    body->AddComponent<platform::BoxCollider>()->SetSize({1.8f, 1, 4});
    rb->SetVelocity({0, 0, 20});
    return stats;
  }
};

TEST_F(RaceFinishLineTest, RacersFinishOnTheLineAfterTheLevelHidItForThePlayer) {
  platform::GameObject* finish = Finish();
  auto* line = world->CreateObject("RaceFinishLine")->AddComponent<RaceFinishLine>();
  Frames(2);
  EXPECT_FALSE(line->placed()) << "nothing to copy while the finish is hidden";
  finish->SetActive(true);  // the level shows its objective
  Frames(1);
  ASSERT_TRUE(line->placed());
  EXPECT_NEAR(line->transform().position().z, 50, 1e-4);
  VehicleStats* first = Driving("First", 30);
  VehicleStats* second = Driving("Second", 0);
  VehicleStats* parked = Racer("Parked", {0, 1, 10});
  Seconds(0.5f);
  finish->SetActive(false);  // the player's objective is done: the finish is hidden
  Seconds(0.75f);
  EXPECT_TRUE(first->isRaceCompleted);
  EXPECT_FALSE(second->isRaceCompleted);
  Seconds(1.5f);
  EXPECT_TRUE(second->isRaceCompleted) << "finished on the line that stayed";
  EXPECT_FALSE(parked->isRaceCompleted);
  EXPECT_LT(first->ElapsedTime(), second->ElapsedTime()) << "each racer keeps its own time";
  // Its nose (2 m ahead) meets the line 1.5 m wide at z = 50 after 47.25 m at 20 m/s.
  EXPECT_NEAR(second->ElapsedTime(), 47.25 / 20, 0.05);
}

TEST_F(RaceFinishLineTest, AFinishWithoutATriggerBoxIsAContentError) {
  platform::GameObject* finish = Finish(false);
  finish->SetActive(true);
  auto* line = world->CreateObject("RaceFinishLine")->AddComponent<RaceFinishLine>();
  Frames(3);
  EXPECT_FALSE(line->placed());
  EXPECT_FALSE(line->enabled());
  EXPECT_TRUE(log.Contains("RaceFinishLine: the finish /Finish has no trigger box"));
}

}  // namespace
}  // namespace stunt::test
