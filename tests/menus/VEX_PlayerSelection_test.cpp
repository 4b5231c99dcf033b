// Car selection: browsing in display order and the redraw, buying with coins, the video
// counters, the coin cycle every video pays, the gift box and the second car's videos, the try
// video, the car offered by the level's popup, boosters, and the move on to the level.
#include "menus/VEX_PlayerSelection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SelectionTest.h"
#include "ads/VEX_AdsManager.h"
#include "course/CarboostHandler.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "rewards/TimedUnlock.h"

namespace stunt::test {
namespace {

// Catalogue of the fixture: 0 Alpha (open), 1 Bravo (locked, its own video), 2 Charlie
// (locked, 5000 coins or 3 videos), 3 Delta (locked, 3 videos). Display order: Alpha, Bravo,
// Delta, Charlie.
constexpr int kAlpha = 0, kBravo = 1, kCharlie = 2, kDelta = 3;

// The screen pointer stays null until OpenScreen runs, so a test opens the screen before it
// browses. Car indexes and display positions differ: position 2 is Delta, whose index is 3.
class PlayerSelectionTest : public SelectionTest {
 protected:
  // Keeps the component for BrowseTo as well as returning it. A second call points the member at
  // the newly opened screen, which tests that open the screen twice rely on.
  VEX_PlayerSelection& OpenScreen() {
    screen = &Open<VEX_PlayerSelection>("PlayerSelection", "PlayerSelection");
    return *screen;
  }
  /// Browses forward to the car at display position `position`.
  void BrowseTo(int position) {
    while (screen->currentOrderList < position) screen->Next();
  }
  // Reads the live save in memory, not the file. SavedFile gives the other half, so a test that
  // compares both proves that the change was also written.
  int Coins() const { return SaveData::Instance->Coins; }
  /// The saved file on disk.
  nlohmann::ordered_json SavedFile() const {
    // A missing file is reported as a failure, and the empty object then gives the parser valid
    // input instead of letting it throw.
    std::optional<std::string> text = services->dataFolder.Read(VEX_SaveLoad::kFileName);
    EXPECT_TRUE(text.has_value());
    return nlohmann::ordered_json::parse(text.value_or("{}"));
  }

  VEX_PlayerSelection* screen = nullptr;
};

TEST_F(PlayerSelectionTest, AFreshSaveGetsTheCatalogueAndTheScreenOpensOnTheFirstCar) {
  VEX_PlayerSelection& s = OpenScreen();
  ASSERT_TRUE(SaveData::Instance) << "the start-up pattern ran";
  // The size is asserted because the next lines index into the list. The same entries are then
  // looked up on disk, so filling the save must also write it.
  ASSERT_EQ(save().Players->size(), 4u);
  EXPECT_EQ((*save().Players)[kCharlie], (PlayerStats{"Charlie", true, 3}));
  EXPECT_EQ(SavedFile()["Players"][3]["Name"], "Delta");
  EXPECT_EQ(s.current, kAlpha);
  EXPECT_TRUE(Shown("/Showroom/Alpha"));
  EXPECT_FALSE(Shown("/Showroom/Bravo"));
  EXPECT_FLOAT_EQ(FillAt("/Canvas/Speed"), 0.75f);
  EXPECT_FLOAT_EQ(FillAt("/Canvas/Handling"), 0.5f);
  EXPECT_FLOAT_EQ(FillAt("/Canvas/Acceleration"), 0.2f);
  EXPECT_EQ(TextAt("/Canvas/Info"), "The starter");
  EXPECT_TRUE(Shown("/Canvas/Play"));
  EXPECT_FALSE(Shown("/Canvas/Lock"));
  EXPECT_FALSE(Shown("/Canvas/Buy"));
  EXPECT_FALSE(Shown("/Canvas/Prev"));
  EXPECT_TRUE(Shown("/Canvas/Next"));
  EXPECT_FALSE(Shown("/Canvas/Loading"));
  EXPECT_EQ(TextAt("/Canvas/Coins"), "0");
  EXPECT_EQ(TextAt("/Canvas/RewardCounter"), "Extra Reward 0/3");
  // Value 5 means that no booster is fitted: boosters are numbered 0 to 4, and the booster test
  // below shows that 5 hides them all.
  EXPECT_EQ(PreferenceKeys::SelectedBooster.Get(prefs()), 5) << "written when absent";
  EXPECT_EQ(VEX_AdsManager::_AdsCount, 1) << "an interstitial on arrival";
  const auto& events = services->analytics.Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "player_selection_started");
  EXPECT_EQ(std::get<std::string>(events.back().value), "started");
}

TEST_F(PlayerSelectionTest, BrowsingFollowsTheDisplayOrderAndRedrawsEachCar) {
  VEX_PlayerSelection& s = OpenScreen();
  // One row for each press of Next, with what the redraw must leave on screen. The count text is
  // checked even where the counter is hidden, so the second car expects "0".
  struct Step {
    int car;
    bool locked, coinPrice, counter, prev;
    const char* count;
  };
  // Display order Alpha, Bravo, Delta, Charlie. The second car shows no counter.
  const Step steps[] = {
      {kBravo, true, false, false, true, "0"},
      {kDelta, true, false, true, true, "3"},
      {kCharlie, true, true, true, true, "3"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.car);
    s.Next();
    // The counter follows whether a video can be watched, each frame.
    Frames(1);
    // The shown car is held in three places, the screen, its static id and the game manager. All
    // three must carry the catalogue index, not the display position.
    EXPECT_EQ(s.current, step.car);
    EXPECT_EQ(VEX_PlayerSelection::CARID, step.car);
    EXPECT_EQ(gm().CurrentPlayer, step.car);
    EXPECT_EQ(Shown("/Canvas/Lock"), step.locked);
    EXPECT_EQ(Shown("/Canvas/Play"), !step.locked);
    EXPECT_EQ(Shown("/Canvas/Buy"), step.locked);
    EXPECT_EQ(Shown("/Canvas/Try"), step.locked);
    EXPECT_EQ(Shown("/Canvas/CoinPrice"), step.coinPrice);
    EXPECT_EQ(Shown("/Canvas/VideoCounter"), step.counter);
    EXPECT_EQ(TextAt("/Canvas/VideoCounter/Count"), step.count);
    EXPECT_EQ(Shown("/Canvas/Prev"), step.prev);
    EXPECT_EQ(TextAt("/Canvas/Name"), s.Players[step.car].Name);
  }
  EXPECT_EQ(TextAt("/Canvas/CoinPrice/Label"), "5000");
  EXPECT_TRUE(Shown("/Showroom/Charlie"));
  EXPECT_FALSE(Shown("/Showroom/Delta"));

  // The position still moves on, from 3 to 4, while the shown car stays Charlie. That is why two
  // steps back are needed to reach Delta: 4 to 3, then 3 to 2.
  s.Next();  // past the end: nothing to show
  EXPECT_EQ(s.current, kCharlie);
  s.Previous();  // back onto the last position
  s.Previous();
  EXPECT_EQ(s.current, kDelta);
  s.Previous();
  s.Previous();
  EXPECT_EQ(s.current, kAlpha);
  EXPECT_FALSE(Shown("/Canvas/Prev"));
}

TEST_F(PlayerSelectionTest, WithoutARewardedAdTheVideoButtonsDoNothing) {
  // Set before the screen opens, so that no frame of it ever sees a rewarded ad ready.
  Sim().SetReady(platform::AdFormat::Rewarded, false);
  VEX_PlayerSelection& s = OpenScreen();
  BrowseTo(2);  // Delta
  Frames(1);
  EXPECT_FALSE(Shown("/Canvas/VideoCounter"));
  EXPECT_FALSE(Shown("/Canvas/GiftBox"));
  EXPECT_FALSE(Shown("/Canvas/UnlockCar"));
  // The handlers are called directly because their buttons are hidden. Each must refuse by itself,
  // not rely on being out of reach.
  s.AddCoins(true);
  s.unlockcarviavideocount();
  s.unlockcar2();
  s.AddCoinsForCounter();
  s.showrewardedadfortry();
  Frames(1);
  EXPECT_FALSE(Sim().showing());
  // These keys record what a pending video is for, so a refused request must not leave one behind.
  // Walking over the keys lets a failure name the one that was set.
  for (const auto* key :
       {&PreferenceKeys::VideoIndex, &PreferenceKeys::IDis, &PreferenceKeys::Trycallback}) {
    EXPECT_FALSE(key->IsSet(prefs())) << key->Name();
  }
}

TEST_F(PlayerSelectionTest, TheWatchAdOfferIsForTheSecondCarThenTheGiftBox) {
  VEX_PlayerSelection& s = OpenScreen();
  Frames(1);
  EXPECT_TRUE(Shown("/Canvas/UnlockCar"));
  EXPECT_FALSE(Shown("/Canvas/GiftBox"));
  // The lambda starts the video from this screen, and the checks below look at the state after it
  // has been paid out.
  WatchVideo([&] { s.unlockcar2(); });
  // A lock is kept twice, in the save entry and in the screen's own car list. Unlocking must
  // change both, or the redraw and the next run would disagree.
  EXPECT_FALSE((*save().Players)[kBravo].Lock);
  EXPECT_FALSE(s.Players[kBravo].Locked);
  EXPECT_EQ(PreferenceKeys::VideoIndex.Get(prefs()), 0);
  EXPECT_EQ(SavedFile()["Players"][1]["Lock"], false);
  EXPECT_FALSE(Shown("/Canvas/UnlockCar"));
  EXPECT_TRUE(Shown("/Canvas/GiftBox"));
}

TEST_F(PlayerSelectionTest, EveryCompletedVideoPaysTheCoinCycle) {
  VEX_PlayerSelection& s = OpenScreen();
  // The cycle has three steps. The stored counter goes from absent to 1 and pays 300, to 2 and
  // pays 300, then wraps to 0 and pays 500. Six videos run it twice, 2200 coins in all.
  const int expected[] = {300, 300, 500, 300, 300, 500};
  const int counters[] = {1, 2, 0, 1, 2, 0};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const int before = Coins();
    // The open first car is on show, so no car counter is involved and the whole difference in
    // coins comes from the cycle.
    WatchVideo([&] { s.unlockcarviavideocount(); });
    EXPECT_EQ(Coins() - before, expected[i]);
    // This key holds the last payment, not a running total, so it matches the table row and not
    // the balance.
    EXPECT_EQ(PreferenceKeys::RewardMoney.Get(prefs()), expected[i]);
    EXPECT_EQ(PreferenceKeys::RewardCounter.Get(prefs()), counters[i]);
    EXPECT_EQ(TextAt("/Canvas/Coins"), std::to_string(Coins()));
    EXPECT_EQ(SavedFile()["Coins"], Coins());
  }
}

TEST_F(PlayerSelectionTest, ACarWithThreeVideosToWatchUnlocksOnTheThird) {
  VEX_PlayerSelection& s = OpenScreen();
  // The argument is a display position. The assertion after it makes sure that the videos below
  // count for Delta and not for Charlie, who has the same count of 3.
  BrowseTo(2);  // Delta
  ASSERT_EQ(s.current, kDelta);
  EXPECT_EQ(TextAt("/Canvas/VideoCounter/Count"), "3");
  const char* labels[] = {"2", "1"};
  for (const char* label : labels) {
    // Each video takes one off the shown car: 3 to 2, then 2 to 1. The lock has to stay on until
    // the count reaches 0.
    WatchVideo([&] { s.unlockcarviavideocount(); });
    EXPECT_EQ(TextAt("/Canvas/VideoCounter/Count"), label);
    EXPECT_TRUE(Shown("/Canvas/Lock"));
  }
  WatchVideo([&] { s.unlockcarviavideocount(); });
  // The third video takes the count from 1 to 0 and opens the car in the save, in the file and on
  // screen without a further step by the player.
  EXPECT_FALSE((*save().Players)[kDelta].Lock);
  EXPECT_EQ((*save().Players)[kDelta].WatchVideoCount, 0);
  EXPECT_EQ(SavedFile()["Players"][3]["Lock"], false);
  EXPECT_FALSE(Shown("/Canvas/Lock"));
  EXPECT_TRUE(Shown("/Canvas/Play"));
}

TEST_F(PlayerSelectionTest, ACounterLoweredInAnEarlierRunGoesOnFromTheSave) {
  // The save is prepared before the screen opens, so the start-up has to keep the stored count of
  // 1 and not refill it with the catalogue's 3. One video is then enough.
  LiveSave([](SaveData& s) {
    *s.Players = {{"Alpha", false}, {"Bravo", true}, {"Charlie", true, 3}, {"Delta", true, 1}};
  });
  VEX_PlayerSelection& s = OpenScreen();
  BrowseTo(2);
  EXPECT_EQ(TextAt("/Canvas/VideoCounter/Count"), "1");
  WatchVideo([&] { s.unlockcarviavideocount(); });
  EXPECT_FALSE((*save().Players)[kDelta].Lock);
}

TEST_F(PlayerSelectionTest, TheGiftBoxPaysTheMenuGrantAndTheCycle) {
  // Each paid value is written as the menu grant plus the cycle. Both advance the same stored
  // counter, so one video moves it two steps.
  struct Case {
    const char* what;
    int counterBefore;  // -1: never stored
    int paid;
    int counterAfter;
    const char* label;
    bool bonusLine;
  };
  // From an absent counter the grant pays 300 and moves to 1, which the label shows, then the
  // cycle pays 300 and moves to 2. From 2 the grant pays 300 + 400 and wraps to 0, and the cycle
  // pays 300 and moves to 1.
  const Case cases[] = {
      {"first video ever", -1, 300 + 300, 2, "Extra Reward 1/3", false},
      {"second step", 1, 300 + 500, 0, "Extra Reward 2/3", false},
      {"bonus step", 2, 700 + 300, 1, "Extra Reward 0/3", true},
  };
  VEX_PlayerSelection& s = OpenScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An absent key is a case of its own, so it is deleted and not set to 0. The earlier passes
    // have already stored a value.
    if (c.counterBefore < 0) {
      PreferenceKeys::RewardCounter.Delete(prefs());
    } else {
      PreferenceKeys::RewardCounter.Set(prefs(), c.counterBefore);
    }
    // Closed by hand before each video, since a popup left open by the previous pass would satisfy
    // the check below.
    Object("/Canvas/Congratulation")->SetActive(false);
    const int before = Coins();
    WatchVideo([&] { s.AddCoinsForCounter(); });
    EXPECT_EQ(Coins() - before, c.paid);
    EXPECT_EQ(PreferenceKeys::RewardCounter.Get(prefs()), c.counterAfter);
    EXPECT_EQ(PreferenceKeys::IDis.Get(prefs()), 2);
    // The label is drawn between the two payments. It therefore shows the counter after the grant,
    // not the final value checked above: 1/3 while the key already holds 2.
    EXPECT_EQ(TextAt("/Canvas/RewardCounter"), c.label);
    EXPECT_TRUE(Shown("/Canvas/Congratulation"));
    std::string message = "You Earn <color=yellow>300</color> Coins";
    // The popup splits the bonus step's 700 coins into the usual 300 and 400 extra. The coins of
    // the cycle are not mentioned in it.
    if (c.bonusLine) message += "<br>+<br><color=green>400</color> Extra Reward";
    EXPECT_EQ(TextAt("/Canvas/Congratulation/Text"), message);
  }
}

TEST_F(PlayerSelectionTest, TheCoinVideoUnlocksTheSecondCarOrPaysOnceItIsOpen) {
  VEX_PlayerSelection& s = OpenScreen();
  // While the second car is locked this video opens it and brings no grant of its own. The 300
  // coins are the first step of the cycle.
  WatchVideo([&] { s.AddCoins(false); });
  EXPECT_FALSE((*save().Players)[kBravo].Lock);
  EXPECT_EQ(Coins(), 300) << "only the cycle";
  EXPECT_EQ(PreferenceKeys::VideoIndex.Get(prefs()), 0);

  WatchVideo([&] { s.AddCoins(false); });
  // The first 300 are left from the video before. The second video adds the grant of 500 and the
  // cycle's second step of 300, which makes 1100.
  EXPECT_EQ(Coins(), 300 + 500 + 300);
  EXPECT_TRUE(Shown("/Canvas/Congratulation"));
  EXPECT_EQ(TextAt("/Canvas/Congratulation/Text"), "You Earn <color=yellow>500</color> Coins");
  s.ClosePopups();
  EXPECT_FALSE(Shown("/Canvas/Congratulation"));
}

TEST_F(PlayerSelectionTest, TheCoinVideoForTheCarLowersItsCounterTwice) {
  // Its own handler and the one that follows every video each take one off.
  VEX_PlayerSelection& s = OpenScreen();
  BrowseTo(3);  // Charlie, 3 to watch
  // With true the video counts for the shown car. The count goes 3 to 2 in one handler and 2 to 1
  // in the other, so the car is still locked after it.
  WatchVideo([&] { s.AddCoins(true); });
  EXPECT_EQ((*save().Players)[kCharlie].WatchVideoCount, 1);
  EXPECT_EQ(TextAt("/Canvas/VideoCounter/Count"), "1");
  EXPECT_TRUE((*save().Players)[kCharlie].Lock);
}

TEST_F(PlayerSelectionTest, BuyingWithCoinsNeedsTheWholePrice) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // The two rows sit on either side of the price of 5000: the exact amount buys and leaves
  // nothing, one coin less buys nothing and takes nothing.
  const Case cases[] = {{5000, true, 0}, {4999, false, 4999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    // Both cases share one fixture, so the statics of the first pass are cleared here. The coins
    // are set after the reset and before the screen opens, so that the new screen starts with
    // them.
    platform::ProcessStatics::ResetAll();
    LiveSave([&](SaveData& s) { s.Coins = c.coins; });
    // Sounds are counted for each case. Without this, the party popper of the successful purchase
    // would be counted again in the refused one.
    recorder->Clear();
    VEX_PlayerSelection& s = OpenScreen();
    BrowseTo(3);  // Charlie
    // Buying takes two clicks: the first opens the dialog, the second pays. ASSERT is used because
    // nothing after a missed click would mean anything.
    ASSERT_TRUE(Click("/Canvas/Buy"));
    EXPECT_TRUE(Shown("/Canvas/PurchaseDialog"));
    ASSERT_TRUE(Click("/Canvas/CoinPrice"));
    Frames(1);
    EXPECT_EQ(Coins(), c.left);
    EXPECT_EQ((*save().Players)[kCharlie].Lock, !c.bought);
    EXPECT_EQ(s.Players[kCharlie].Locked, !c.bought);
    // A refused purchase leads to the store. The dialog closes in both cases, so the store never
    // opens behind it.
    EXPECT_EQ(Shown("/Canvas/Store"), !c.bought);
    EXPECT_FALSE(Shown("/Canvas/PurchaseDialog"));
    EXPECT_EQ(Shown("/Canvas/Lock"), !c.bought);
    EXPECT_EQ(Shown("/Canvas/Play"), c.bought);
    EXPECT_EQ(Shown("/Showroom/UnlockFx"), c.bought);
    EXPECT_EQ(recorder->Plays("partypopper"), c.bought ? 1 : 0);
    EXPECT_EQ(SavedFile()["Coins"], c.left);
    EXPECT_EQ(SavedFile()["Players"][2]["Lock"], !c.bought);
  }
}

TEST_F(PlayerSelectionTest, ACarThatIsNotForSaleIgnoresTheCoinButton) {
  // Far more than any price in the fixture, so a refusal cannot be blamed on a lack of coins.
  LiveSave([](SaveData& s) { s.Coins = 100000; });
  VEX_PlayerSelection& s = OpenScreen();
  BrowseTo(2);  // Delta: videos only
  EXPECT_FALSE(Shown("/Canvas/CoinPrice")) << "no price to pay";
  // Called directly, as the price button is hidden for this car. The store must stay shut too,
  // because that is the answer to too few coins, not to a car without a price.
  s.PurchaseWithCoins();
  EXPECT_EQ(Coins(), 100000);
  EXPECT_TRUE((*save().Players)[kDelta].Lock);
  EXPECT_FALSE(Shown("/Canvas/Store"));
}

TEST_F(PlayerSelectionTest, TheTryVideoStartsTheCooldownAndTheLevelWithTheLockedCar) {
  PreferenceKeys::IsfirstTime.Set(prefs(), 1);  // not the very first timer of the install
  VEX_PlayerSelection& s = OpenScreen();
  BrowseTo(2);  // Delta
  ASSERT_TRUE(Click("/Canvas/Try"));
  // The marker is set at the click, before the ad has finished. The video is completed by hand
  // below so that this state in between can be seen; after the payout the marker is back at 0.
  EXPECT_EQ(PreferenceKeys::Trycallback.Get(prefs()), 5);
  Frames(1);
  ASSERT_TRUE(Sim().Complete());
  Frames(2);
  // These two stored values are what a later visit of the screen reads to resume the cooldown. The
  // next test seeds exactly the same pair.
  EXPECT_EQ(prefs().GetInt("UNLOCK_STATUS_"), 2);
  EXPECT_EQ(prefs().GetInt("RUN_TIMER_"), 1);
  EXPECT_EQ(PreferenceKeys::Trycallback.Get(prefs()), 0);
  EXPECT_TRUE(Shown("/Canvas/TryTimer"));
  EXPECT_TRUE(Object("/Canvas/TryTimer")->GetComponent<TimedUnlock>()->RunTimmer);
  EXPECT_TRUE(prefs().HasKey("TIMED_UNLOCK_")) << "the cooldown runs";
  EXPECT_FALSE(Shown("/Canvas/Try")) << "no second try while it runs";
  // The count was 3 in the catalogue. The try writes 12 to the screen's list, the save entry and
  // the file, and all three have to agree.
  EXPECT_EQ(s.Players[kDelta].VideoCount, 12);
  EXPECT_EQ((*save().Players)[kDelta].WatchVideoCount, 12);
  EXPECT_EQ(SavedFile()["Players"][3]["WatchVideoCount"], 12);
  EXPECT_TRUE((*save().Players)[kDelta].Lock) << "driven once, still locked";
  EXPECT_TRUE(Shown("/Canvas/Loading"));
  EXPECT_EQ(gm().CurrentPlayer, kDelta);
  EXPECT_EQ(gm().SessionStatus, 1);
  // The level loads in the background, so the active scene changes only after some more frames.
  Frames(3);
  EXPECT_EQ(world->activeScene().name(), "LevelSelection");
}

TEST_F(PlayerSelectionTest, ARunningTryCooldownResumesWhenTheScreenOpens) {
  PreferenceKeys::IsfirstTime.Set(prefs(), 1);
  // The same stored state that a finished try video leaves behind, set before the screen opens, so
  // the timer has to start from the preferences alone.
  prefs().SetInt("RUN_TIMER_", 1);
  prefs().SetInt("UNLOCK_STATUS_", 2);
  OpenScreen();
  BrowseTo(2);
  EXPECT_TRUE(Shown("/Canvas/TryTimer"));
  EXPECT_TRUE(Object("/Canvas/TryTimer")->GetComponent<TimedUnlock>()->RunTimmer);

  prefs().SetInt("RUN_TIMER_", 2);  // that cooldown has ended
  OpenScreen();
  EXPECT_FALSE(Shown("/Canvas/TryTimer"));
}

TEST_F(PlayerSelectionTest, AVideoForAnotherScreenLeavesTheTryAndCarMarkersAlone) {
  VEX_PlayerSelection& s = OpenScreen();
  PreferenceKeys::IDis.Set(prefs(), 4);  // the main menu's grant
  // The video is started through the ads caller and not by a button of this screen, so nothing
  // here marks it as a try or a car video. The marker 4 must pass through unchanged.
  WatchVideo([&] { caller->showRewardedVideoAd(); });
  EXPECT_EQ(PreferenceKeys::IDis.Get(prefs()), 4);
  EXPECT_TRUE((*save().Players)[kBravo].Lock);
  EXPECT_FALSE(Shown("/Canvas/TryTimer"));
  EXPECT_EQ(Coins(), 300) << "the cycle still pays";
  EXPECT_EQ(world->activeScene().name(), "PlayerSelection");
  (void)s;
}

TEST_F(PlayerSelectionTest, AHiddenScreenIsNotPaid) {
  VEX_PlayerSelection& s = OpenScreen();
  s.SetEnabled(false);
  // Disabling the screen takes off all of its handlers, so the video below pays nothing, not even
  // the cycle.
  EXPECT_EQ(max->OnRewardedAdCompletedEvent.size(), 0u);
  WatchVideo([&] { caller->showRewardedVideoAd(); });
  EXPECT_EQ(Coins(), 0);
  s.SetEnabled(true);
  // The exact count matters: a handler added twice would pay twice, and one left out would drop a
  // reward.
  EXPECT_EQ(max->OnRewardedAdCompletedEvent.size(), 5u);
}

TEST_F(PlayerSelectionTest, TheNewCarPopupOpensTheScreenOnItsCar) {
  // Both fields are set before the screen opens, as it reads them only on opening. The flag is
  // cleared there, so the request is used once.
  caller->selectedcar = true;
  caller->selectedcarnumber = kDelta;
  VEX_PlayerSelection& s = OpenScreen();
  EXPECT_FALSE(caller->selectedcar);
  EXPECT_EQ(s.current, kDelta);
  // The popup gives a catalogue index, 3, which has to be turned into display position 2. If the
  // position stayed at 0, Next would lead to Bravo and not to Charlie.
  EXPECT_EQ(s.currentOrderList, 2);
  EXPECT_TRUE(Shown("/Showroom/Delta"));
  EXPECT_FALSE(Shown("/Showroom/Alpha"));
  EXPECT_TRUE(log.Contains("selectedcarnumber3"));
  EXPECT_TRUE(log.Contains("Deltaselectedcarnumber2"));
  s.Next();
  EXPECT_EQ(s.current, kCharlie) << "browsing goes on from the popup's car";
}

TEST_F(PlayerSelectionTest, APopupCarOutsideTheCatalogueOpensOnTheFirstCar) {
  caller->selectedcar = true;
  // The catalogue ends at index 3, so 99 has no position in the display order. The screen logs it
  // and falls back to the first car.
  caller->selectedcarnumber = 99;
  VEX_PlayerSelection& s = OpenScreen();
  EXPECT_EQ(s.current, kAlpha);
  EXPECT_TRUE(Shown("/Showroom/Alpha"));
  EXPECT_TRUE(log.Contains("the popup's car 99 is not in the catalogue"));
}

TEST_F(PlayerSelectionTest, BoostersAreFittedToTheShownCarAndRemembered) {
  // A stored choice has to survive the opening: the default of 5 is written only when the key is
  // absent.
  PreferenceKeys::SelectedBooster.Set(prefs(), 2);
  VEX_PlayerSelection& s = OpenScreen();
  EXPECT_TRUE(Shown("/Showroom/Alpha/B2")) << "the fitted booster on arrival";
  s.boosterindex(4);
  EXPECT_FALSE(Shown("/Showroom/Alpha/B2"));
  EXPECT_TRUE(Shown("/Showroom/Alpha/B4"));
  EXPECT_EQ(PreferenceKeys::SelectedBooster.Get(prefs()), 4);
  s.boosterindex(5);
  // Index 5 takes off all five boosters but leaves the stored choice at 4, so a later visit can
  // fit that one again.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Shown("/Showroom/Alpha/B" + std::to_string(i)));
  EXPECT_EQ(PreferenceKeys::SelectedBooster.Get(prefs()), 4) << "none is not remembered";
  EXPECT_EQ(CarboostHandler::instance.Get(), Object("/Showroom")->GetComponent<CarboostHandler>());
}

TEST_F(PlayerSelectionTest, TheSmokePuffsWhenACarIsShown) {
  VEX_PlayerSelection& s = OpenScreen();
  auto* smoke = Object("/Showroom/Smoke")->GetComponent<platform::ParticleSystem>();
  EXPECT_FALSE(smoke->isPlaying());
  // The smoke starts after a short delay and not with the car itself, hence off at first and on a
  // quarter of a second later.
  Seconds(0.25);
  EXPECT_TRUE(smoke->isPlaying());
  // Stopped so that the second puff can be told from the first one still playing.
  smoke->Stop();
  s.Next();
  EXPECT_TRUE(s.IsScheduled("SmokeOn"));
  Seconds(0.25);
  EXPECT_TRUE(smoke->isPlaying());
}

TEST_F(PlayerSelectionTest, PlayTakesTheChosenCarToLevelSelection) {
  OpenScreen();
  // Drops the events from opening the screen, so the single one counted below comes from the Play
  // button.
  services->analytics.Clear();
  ASSERT_TRUE(Click("/Canvas/Play"));
  EXPECT_TRUE(Shown("/Canvas/Loading"));
  EXPECT_EQ(gm().CurrentPlayer, kAlpha);
  EXPECT_EQ(gm().SessionStatus, 1);
  ASSERT_EQ(services->analytics.Events().size(), 1u);
  EXPECT_EQ(services->analytics.Events()[0].name, "player_selection_ended");
  Frames(1);
  // The bar is already full here, while the level becomes the active scene only two frames later.
  EXPECT_FLOAT_EQ(FillAt("/Canvas/Loading/Fill"), 1.0f) << "full from 90 %";
  Frames(2);
  EXPECT_EQ(world->activeScene().name(), "LevelSelection");
}

TEST_F(PlayerSelectionTest, WithTheLoadingSequenceAnInterstitialComesTwoSecondsBeforeTheLoad) {
  VEX_PlayerSelection& s = OpenScreen();
  s.LoadingSequence = true;
  // Opening the screen has already counted one interstitial, so the check is made against this
  // value and not against a fixed number.
  const int before = VEX_AdsManager::_AdsCount;
  s.PlayLevel();
  EXPECT_EQ(VEX_AdsManager::_AdsCount, before + 1);
  Seconds(1.9);
  EXPECT_FALSE(s.async);
  // The load starts at 2 s and replaces this screen two frames later: watch it through a Ref.
  platform::Ref<VEX_PlayerSelection> screen(&s);
  int frames = 0;
  // Ends when the load starts, when the screen is gone, or after 30 frames, so a load that never
  // comes fails the test and does not hang it.
  while (screen && !screen->async && frames < 30) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(screen && screen->async);
  // From 1.9 s to 2 s is 0.1 s, or 6 frames at 60 a second. One frame either way allows for
  // rounding in the added frame times.
  EXPECT_NEAR(frames, 6, 1);
}

TEST_F(PlayerSelectionTest, BackLoadsTheMainMenuInTheBackground) {
  VEX_PlayerSelection& s = OpenScreen();
  s.BackBtn();
  // The load is under way as soon as the call returns. ASSERT guards the next line, which reads
  // through the handle.
  ASSERT_TRUE(s.async);
  EXPECT_EQ(s.async->sceneName(), "MainMenu");
  Frames(3);
  EXPECT_EQ(world->activeScene().name(), "MainMenu");
}

TEST_F(PlayerSelectionTest, TheShownCarIdIsForgottenByAFreshProcess) {
  VEX_PlayerSelection& s = OpenScreen();
  s.Next();
  // Bravo's id is 1, so the 0 found after the reset cannot be a value that was there all along.
  EXPECT_EQ(VEX_PlayerSelection::CARID, kBravo);
  platform::ProcessStatics::ResetAll();
  EXPECT_EQ(VEX_PlayerSelection::CARID, 0);
  EXPECT_FALSE(CarboostHandler::instance);
}

}  // namespace
}  // namespace stunt::test

namespace stunt::test {
namespace {

// The game's own scene against the car catalogue it is built from: the same cars in the same
// order with the same numbers, the display order, and the turntable models.
class PlayerSelectionContentTest : public WorldTest {
 protected:
  PlayerSelectionContentTest() : WorldTest(STUNT_CONTENT_DIR) {
    platform::ProcessStatics::ResetAll();
  }
  ~PlayerSelectionContentTest() override {
    // The world goes first, so that its objects are torn down while the statics they may use still
    // hold their values.
    world.reset();
    platform::ProcessStatics::ResetAll();
  }
};

TEST_F(PlayerSelectionContentTest, TheShowroomListsTheCatalogue) {
  std::ifstream in(std::string(STUNT_CONTENT_DIR) + "/cars/catalogue.json");
  // Parsing without exceptions turns a missing or broken file into a discarded value, which the
  // next assertion reports.
  const nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(catalogue.is_object());
  world->LoadScene("PlayerSelection");
  Frames(1);
  platform::GameObject* root = world->FindByPath("/PlayerSelection");
  ASSERT_NE(root, nullptr);
  const VEX_PlayerSelection& s = *root->GetComponent<VEX_PlayerSelection>();
  const nlohmann::json& cars = catalogue["cars"];
  ASSERT_EQ(s.Players.size(), cars.size());
  // Car 29 exists only if the list holds at least 30 entries, as indexes start at 0.
  ASSERT_GE(s.Players.size(), 30u) << "the ball match drives car 29";
  for (size_t i = 0; i < cars.size(); ++i) {
    SCOPED_TRACE(i);
    const PlayerAttributes& p = s.Players[i];
    const nlohmann::json& c = cars[i];
    EXPECT_EQ(p.Name, c["name"]);
    EXPECT_EQ(p.Speed, c["speed"]);
    EXPECT_EQ(p.Handling, c["handling"]);
    EXPECT_EQ(p.Acceleration, c["acceleration"]);
    EXPECT_EQ(p.VideoCount, c["videoCount"]);
    EXPECT_EQ(p.UnlockThroughCoins, c["unlockThroughCoins"]);
    EXPECT_EQ(p.CoinsPrice, c["coinsPrice"]);
    // The lock is compared through the save, which opening the scene has filled, while the other
    // values are read from the screen's own list.
    EXPECT_EQ((*SaveData::Instance->Players)[i].Lock, c["locked"].get<bool>());
    ASSERT_TRUE(p.PlayerObject);
    EXPECT_EQ(p.PlayerObject->activeInHierarchy(), i == 0);
    EXPECT_EQ(p.boosters.size(), 5u);
    for (const auto& booster : p.boosters) EXPECT_TRUE(booster);
    // The handler's list runs parallel to the screen's cars, so the same index has to name the
    // same model. The size check protects the subscript that follows.
    ASSERT_GT(CarboostHandler::instance->cardetails.size(), i);
    EXPECT_EQ(CarboostHandler::instance->cardetails[i].Model, p.PlayerObject);
  }
  const nlohmann::json& order = catalogue["displayOrder"];
  ASSERT_EQ(s.playerOrderList.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(s.playerOrderList[i].Name, order[i]);
  // The constant is a catalogue index fixed in code, while the display order is data. Changing the
  // last car in the order means changing the constant as well.
  EXPECT_EQ(s.playerOrderList.back().Name, s.Players[VEX_PlayerSelection::kLastDisplayedCar].Name);
}

}  // namespace
}  // namespace stunt::test
