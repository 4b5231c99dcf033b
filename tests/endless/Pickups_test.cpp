// Pickups on the real endless scene (coins truncated, every third bolt a booster, magnets,
// respawn), the road-patch recycler, and the response curves.
#include "endless/Pickups.h"

#include <gtest/gtest.h>

#include "endless/EndlessTest.h"
#include "endless/EnvironmentRegenerator.h"
#include "endless/VehicleUtils.h"

namespace stunt::test {
namespace {

// Drives pickups, the road recycler and the curve helper by direct calls, so no test has to steer
// the car into anything. Pickup turns one coin of the real scene into the wanted type and value,
// and Take hands it the car's collider as if they had touched. The effects are then read from the
// save record, the run and the labels.
class PickupsTest : public EndlessTest {
 protected:
  /// The first coin of the road, shown, made into `type` worth `value`.
  Pickups& Pickup(PickupsType type, float value) {
    world->FindByPath("/PickUpSpawner")->SetActive(true);
    Frames(1);
    Pickups* p = world->FindByPath("/PickUpSpawner/Group_05/Coin_0")->GetComponent<Pickups>();
    p->pickupsType = type;
    p->pickupValue = value;
    return *p;
  }
  void Take(Pickups& pickup) { pickup.OnTriggerEnter(*car->GetComponent<platform::BoxCollider>()); }
};

TEST_F(PickupsTest, ACoinPaysItsValueTruncatedIntoTheBalanceAndTheRun) {
  save().Coins = 10;
  Pickups& coin = Pickup(PickupsType::COIN, 2.9f);
  Take(coin);
  // 2.9 is cut to 2, not rounded to 3: 10 + 2 = 12. The label below shows this balance, not the
  // run's own count of 2.
  EXPECT_EQ(save().Coins, 12);
  EXPECT_EQ(run->CoinsCOunt, 2);
  EXPECT_FALSE(coin.gameObject().activeSelf());
  EXPECT_EQ(Label("/Canvas/TopBar/Coins"), "12");
}

TEST_F(PickupsTest, ThreeBoltsGrantTheBoosterForTheThirdBoltsSecondsAndTheCountRestarts) {
  Pickups& bolt = Pickup(PickupsType::BOLT, 4);
  for (float seconds : {4.0f, 4.0f, 7.0f}) {
    bolt.pickupValue = seconds;
    // The same object serves as all three bolts, so it must be made takeable again before each
    // Take.
    bolt.Respawn();
    Take(bolt);
  }
  // The booster lasts the third bolt's 7 s, not the sum of 15. No frame runs after the last Take,
  // so nothing has been counted down yet.
  EXPECT_FLOAT_EQ(run->boosterLifeTime, 7);
  EXPECT_FLOAT_EQ(run->maxBoosterLifeTime, 7);
  EXPECT_EQ(run->boltsCollected, 0);
}

TEST_F(PickupsTest, AMagnetAddsMagnetTimeAndATakenPickupComesBack) {
  Pickups& magnet = Pickup(PickupsType::MAGNET, 8);
  magnet.respawnAfter = 2;
  Take(magnet);
  EXPECT_TRUE(run->IsMagnetActive());
  EXPECT_FLOAT_EQ(run->maxMagnetLifeTime, 8);
  // Just past the 2 s of respawnAfter; the wait has to go on while the taken pickup is hidden.
  Seconds(2.1);
  EXPECT_TRUE(magnet.gameObject().activeSelf());
  EXPECT_FALSE(magnet.consumed);
}

TEST_F(PickupsTest, TheRearmostPatchMovesInFrontOfTheFrontmost) {
  auto* road = world->FindByPath("/Road")->GetComponent<EnvironmentRegenerator>();
  platform::GameObject* rear = world->FindByPath("/Road/Patch_00");
  const float front = world->FindByPath("/Road/Patch_29")->transform().position().z;
  road->Regenerate();
  EXPECT_FLOAT_EQ(rear->transform().position().z, front + road->patchLengthZ);
  // Each call moves one patch. Patch_00 is now the frontmost, so Patch_01 goes one length beyond
  // it, two beyond the old front.
  road->Regenerate();
  EXPECT_FLOAT_EQ(world->FindByPath("/Road/Patch_01")->transform().position().z,
                  front + 2 * road->patchLengthZ);
}

TEST(VehicleUtilsTest, LinearCurvesTakeTheSlopesBetweenKeysAndOneKeyStaysAsItIs) {
  // A lone key has no neighbour to take a slope from, so even Linear leaves its tangents alone.
  const CurveKey one{1, 5, 0.5f, 0.25f};
  const ResponseCurve single = VehicleUtils::CreateCurve({one}, VehicleUtils::CurveSmooth::Linear);
  EXPECT_FLOAT_EQ(single.keys()[0].inTangent, 0.5f);
  EXPECT_FLOAT_EQ(single.keys()[0].outTangent, 0.25f);

  // The tangents of 9 match no slope here, so a replaced one is easy to tell from a kept one. The
  // slopes are (4 - 0) / (2 - 0) = 2 and (1 - 4) / (3 - 2) = -3, and the middle key takes one on
  // each side.
  const std::vector<CurveKey> keys = {{0, 0, 9, 9}, {2, 4, 9, 9}, {3, 1, 9, 9}};
  const ResponseCurve linear = VehicleUtils::CreateCurve(keys, VehicleUtils::CurveSmooth::Linear);
  EXPECT_FLOAT_EQ(linear.keys()[0].inTangent, 2);
  EXPECT_FLOAT_EQ(linear.keys()[0].outTangent, 2);
  EXPECT_FLOAT_EQ(linear.keys()[1].inTangent, 2);
  EXPECT_FLOAT_EQ(linear.keys()[1].outTangent, -3);
  EXPECT_FLOAT_EQ(linear.keys()[2].outTangent, 9);  // the last key's out tangent is kept
  EXPECT_FLOAT_EQ(linear.Evaluate(1), 2);
  EXPECT_FLOAT_EQ(keys[1].inTangent, 9);  // the keys passed in are not changed

  const ResponseCurve free = VehicleUtils::CreateCurve(keys, VehicleUtils::CurveSmooth::Free);
  EXPECT_FLOAT_EQ(free.keys()[1].outTangent, 9);
  EXPECT_FLOAT_EQ(VehicleUtils::ToMetersPerSecs * VehicleUtils::ToKmh, 1);
}

}  // namespace
}  // namespace stunt::test
