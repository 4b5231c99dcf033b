// GameplayController on the real endless scene: hits and the end of a run, the revive and its
// doubling price, the fuel running out with its picture, the head-up display's labels, the
// playing-time events, the rewarded-video table and the revive countdown that carries over.
#include "endless/GameplayController.h"

#include <gtest/gtest.h>

#include "endless/EndlessTest.h"
#include "endless/HR_TrafficPooling.h"
#include "endless/RevivePanel.h"
#include "platform/fx/WeaponLauncher.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace stunt::test {
namespace {

class GameplayControllerTest : public EndlessTest {
 protected:
  /// Ends the run with a crash and waits out the end-of-run routine's second.
  void CrashOut() {
    run->Failed();
    Seconds(1.2);
  }
};

TEST_F(GameplayControllerTest, EveryPoolIsBuiltAtSceneLoadAndNoneDuringTheRun) {
  size_t built = 0;
  for (const char* path : {"/TrafficSpawner", "/RampTruckSpawner", "/LifterTruckSpawner"}) {
    platform::GameObject* spawner = world->FindByPath(path);
    ASSERT_NE(spawner, nullptr) << path;
    EXPECT_FALSE(spawner->activeSelf()) << path;
    const auto* pool = spawner->GetComponent<HR_TrafficPooling>();
    ASSERT_NE(pool, nullptr) << path;
    EXPECT_FALSE(pool->cars().empty()) << path;
    built += pool->cars().size();
  }
  EXPECT_EQ(world->FindAll<HR_TrafficCar>(true).size(), built);
  // Two whole cycles of the spawners, with a lifter ride that shows the ramp trucks again.
  StartRun();
  Seconds(75);
  run->LoadTruck();
  Seconds(190);
  EXPECT_EQ(world->FindAll<HR_TrafficCar>(true).size(), built);
}

TEST_F(GameplayControllerTest, FourHitsEndTheRunAndARevivePutsThreeBack) {
  save().Coins = 500;
  HR_TrafficCar& traffic = Traffic();
  for (int n = 0; n < 3; ++n) {
    Touch(traffic, {1, 0, 0});
    EXPECT_EQ(run->hit, 2 - n);
    Seconds(0.5);
  }
  EXPECT_EQ(gm().currentGameState, GameState::PLAYING);
  Touch(traffic, {1, 0, 0});
  EXPECT_EQ(run->hit, 0);
  EXPECT_EQ(gm().currentGameState, GameState::END);
  Seconds(1.2);
  EXPECT_TRUE(Shown("/Canvas/RevivePanel"));
  EXPECT_FALSE(car->activeSelf());
  run->ReviveWithCoins();
  EXPECT_EQ(run->hit, 3);
  EXPECT_EQ(gm().currentGameState, GameState::PLAYING);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_TRUE(gm().PetrolFilling);
  EXPECT_FALSE(Shown("/Canvas/RevivePanel"));
}

TEST_F(GameplayControllerTest, RevivesByCoinsCostThePriceThenTwiceThenFourTimes) {
  save().Coins = 1000;
  const int prices[] = {100, 200, 400};
  int coins = 1000;
  for (int price : prices) {
    CrashOut();
    ASSERT_TRUE(Shown("/Canvas/RevivePanel")) << price;
    EXPECT_EQ(Label("/Canvas/RevivePanel/Coins/Price"), std::to_string(price));
    run->ReviveWithCoins();
    coins -= price;
    EXPECT_EQ(save().Coins, coins);
  }
  EXPECT_EQ(Label("/Canvas/RevivePanel/Coins/Price"), "800");
  // Too poor for the next one: nothing happens (the game-over panel pays its reward).
  CrashOut();
  const int before = save().Coins;
  run->ReviveWithCoins();
  EXPECT_EQ(save().Coins, before);
  EXPECT_EQ(gm().currentGameState, GameState::END);
}

TEST_F(GameplayControllerTest, WithoutCoinsOrVideoTheGameOverPanelShowsTheCrashPicture) {
  save().Coins = 0;
  CrashOut();
  EXPECT_FALSE(Shown("/Canvas/RevivePanel"));
  EXPECT_TRUE(Shown("/Canvas/LevelFailed"));
  EXPECT_EQ(run->StatusImg->sprite.Get(), run->Crash.Get());
  EXPECT_TRUE(Shown("/Canvas/GlassCrack"));
  EXPECT_TRUE(gm().Crash);
}

TEST_F(GameplayControllerTest, AnEmptyTankEndsTheRunWithTheFuelPicture) {
  save().Coins = 0;
  StartRun();
  platform::Image* fuel = run->PetrolFiller.Get();
  fuel->SetFillAmount(0.0006f);
  Frames(2);
  EXPECT_EQ(gm().currentGameState, GameState::END);
  Seconds(1.2);
  EXPECT_TRUE(Shown("/Canvas/LevelFailed"));
  EXPECT_EQ(run->StatusImg->sprite.Get(), run->PetrolEnd.Get());
}

TEST_F(GameplayControllerTest, FuelDrainsPerFrameACanRefillsItToFullAndAPauseSpendsNone) {
  StartRun();
  platform::Image* fuel = run->PetrolFiller.Get();
  Frames(100);
  EXPECT_NEAR(fuel->fillAmount(), 1 - 100 * GameplayController::kPetrolUse, 1e-4);
  gm().PetrolFilling = true;
  int frames = 0;
  while (gm().PetrolFilling && frames < 10) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 3);  // 0.97 + 3 x 0.01, clamped
  EXPECT_FLOAT_EQ(fuel->fillAmount(), 1);
  // A paused game spends no fuel, however long the pause.
  run->PauseGame();
  Seconds(60);
  EXPECT_FLOAT_EQ(fuel->fillAmount(), 1);
  EXPECT_EQ(gm().currentGameState, GameState::PLAYING);
}

TEST_F(GameplayControllerTest, TheSpeedLabelShowsFourTimesTheForwardVelocity) {
  struct Case {
    float velocity;
    const char* text;
  };
  for (const Case& c : {Case{21.6f, "86.4 KMPH"}, Case{25, "100 KMPH"}}) {
    control->SetEnabled(false);
    run->playerRb->SetVelocity({0, 0, c.velocity});
    Frames(1);
    EXPECT_EQ(Label("/Canvas/TopBar/Speed"), c.text) << c.velocity;
  }
}

TEST_F(GameplayControllerTest, PlayingTimeEventsComeAtEvenMinutesAndNotWhilePaused) {
  run->GameplayTime = 1.999f;
  run->PauseGame();
  Seconds(2);
  EXPECT_FALSE(Sent("endless_mode_playing_time_2"));
  run->ResumeGame();
  Seconds(2);
  EXPECT_TRUE(Sent("endless_mode_playing_time_2"));
  EXPECT_EQ(run->_gameplaytimer, 4);
}

TEST_F(GameplayControllerTest, TheReviveCountdownCarriesOverToTheNextEndOfARun) {
  save().Coins = 1000;
  CrashOut();
  auto* panel = world->FindByPath("/Canvas/RevivePanel")->GetComponent<RevivePanel>();
  const float shownFor = 5 - panel->CounterTime;
  Seconds(2 - shownFor);
  EXPECT_NEAR(panel->CounterTime, 3, 0.02);
  run->ReviveWithCoins();
  CrashOut();
  EXPECT_TRUE(Shown("/Canvas/RevivePanel"));
  Seconds(3);
  EXPECT_FALSE(Shown("/Canvas/RevivePanel"));
  EXPECT_TRUE(Shown("/Canvas/LevelFailed"));
  // Used up: the next end of a run goes straight on to the game-over panel.
  run->RevivePlayer();
  world->FindByPath("/Canvas/LevelFailed")->SetActive(false);
  CrashOut();
  EXPECT_FALSE(Shown("/Canvas/RevivePanel"));
  EXPECT_TRUE(Shown("/Canvas/LevelFailed"));
}

TEST_F(GameplayControllerTest, LiftedTruckRideEndsWithTheBoosterTime) {
  StartRun();
  run->LoadTruck();
  EXPECT_FLOAT_EQ(run->boosterLifeTime, run->LoaderTruckTotelTime);
  EXPECT_FALSE(Shown("/PickUpSpawner"));
  Seconds(3.2);
  EXPECT_FALSE(run->_LifterTruck);
  EXPECT_TRUE(Shown("/PickUpSpawner"));
  EXPECT_TRUE(Shown("/RampTruckSpawner"));
}

}  // namespace
}  // namespace stunt::test

namespace stunt::test {
namespace {

TEST_F(GameplayControllerTest, AFlightRaisesTheCarForItsTimeWithTheAirCoinsGoneFromTheFirstFrame) {
  StartRun();
  const float fuel = run->PetrolFiller->fillAmount();
  run->OnFly();
  EXPECT_TRUE(run->_isFly);
  EXPECT_TRUE(Shown("/FollowCamera/FlyingCoins"));
  Frames(1);
  // 3 s of flight: the air coins stop 5 s before the landing, so at once.
  EXPECT_FALSE(Shown("/FollowCamera/FlyingCoins"));
  EXPECT_TRUE(Shown("/Canvas/FlyingFillbar"));
  Seconds(1.5);
  EXPECT_GT(car->transform().position().y, 2);
  EXPECT_FLOAT_EQ(run->PetrolFiller->fillAmount(), fuel);  // no fuel is spent in the air
  Seconds(1.6);
  EXPECT_FALSE(run->_isFly);
  EXPECT_FALSE(Shown("/Canvas/FlyingFillbar"));
  EXPECT_FLOAT_EQ(run->_flyingcurrentTime, 0);
}

TEST_F(GameplayControllerTest, AShotTrafficCarPaysTenCoinsWithAShortPopup) {
  save().Coins = 5;
  HR_TrafficCar& traffic = Traffic();
  traffic.OnDestroyCar();
  EXPECT_EQ(save().Coins, 15);
  EXPECT_EQ(run->CoinsCOunt, 10);
  EXPECT_TRUE(Shown("/Canvas/Reward"));
  EXPECT_FALSE(traffic.gameObject().activeSelf());
  Seconds(0.6);
  EXPECT_FALSE(Shown("/Canvas/Reward"));
}

// The gun on the car's bonnet fires while FIRE is held, by finger or by the space bar: a shot
// wrecks the traffic car ahead on the car's lane, which pays ten coins.
TEST_F(GameplayControllerTest, HoldingFireOrTheSpaceBarShootsTheTrafficCarAhead) {
  const platform::WeaponLauncher* gun = run->Launcher();
  ASSERT_NE(gun, nullptr);
  const platform::Vector2 fire = world->FindByPath("/Canvas/Fire")
                                     ->GetComponent<platform::RectTransform>()
                                     ->screenRect()
                                     .center();
  world->FindByPath("/Canvas/StartPanel")->SetActive(false);
  StartRun();
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey);
    HR_TrafficCar& traffic = Traffic();
    traffic.gameObject().SetActive(true);
    const platform::Vector3 at = car->transform().position();
    traffic.transform().SetPosition({at.x, traffic.transform().position().y, at.z + 40});
    traffic.OnReAligned();
    traffic.currentLine = lanes->CurrentLaneIndex();
    const int coins = run->CoinsCOunt;
    auto hold = [&](bool down) {
      if (byKey) {
        Key(platform::Key::Space, down);
      } else {
        world->input().ReportPointer(fire, down);
      }
    };
    hold(true);
    Seconds(0.5);
    EXPECT_TRUE(gun->firing());
    EXPECT_FALSE(traffic.gameObject().activeSelf());
    EXPECT_GE(run->CoinsCOunt, coins + 10);
    hold(false);
    Frames(2);
    EXPECT_FALSE(gun->firing());
  }
}

TEST_F(GameplayControllerTest, TheFeaturesCycleSwitchesTheSpecialSpawners) {
  StartRun();
  struct Step {
    double at;
    bool ramps, lifters;
  };
  double now = 0;
  for (const Step& s : {Step{39, false, false}, Step{41, true, false}, Step{51, false, false},
                        Step{61, false, true}, Step{71, false, false}, Step{131, false, false},
                        Step{171, true, false}}) {
    Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(Shown("/RampTruckSpawner"), s.ramps) << s.at;
    EXPECT_EQ(Shown("/LifterTruckSpawner"), s.lifters) << s.at;
    EXPECT_TRUE(Shown("/TrafficSpawner")) << s.at;
  }
  // No video is ready in this world: the offer never shows.
  EXPECT_FALSE(run->videoAvailable);
  EXPECT_FALSE(Shown("/Canvas/WatchVideos"));
}

}  // namespace
}  // namespace stunt::test
