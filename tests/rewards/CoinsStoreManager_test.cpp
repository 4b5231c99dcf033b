// The store panel of the game's content: the coin packs (100 coins a video, the pack's amount
// at its target, packs C and D on one counter, the cooldown that greys the pack out, survives a
// restart and is not shortened by setting the clock back), the no-video popup, the item store
// (a balance equal to the price is enough) and the offer to drive a locked car.
#include <gtest/gtest.h>

#include <string>

#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "game/GameManager.h"
#include "menus/VEX_PlayerSelection.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rewards/CoinsStoreManager.h"
#include "rewards/RewardedCaronvideo.h"
#include "rewards/TimedUnlock.h"
#include "rewards/VEX_StoreManager.h"
#include "support/InstantAds.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

using platform::TimeSpan;

// Indices into TotalVideos and PackPrice, and the numbers AddRewardCoins takes. The names of the
// preferences count from 1 instead, so pack A's timer is RUN_TIMER_1.
constexpr int kPackA = 0, kPackB = 1, kPackC = 2, kPackD = 3;

// Runs the store from the game's own content against a simulated ad network and a fake wall clock.
// Tests open it with Open, pay with Watch and read the result from the panel's objects, the save
// and the log.
class StoreTest : public WorldTest {
 protected:
  StoreTest() : WorldTest(STUNT_CONTENT_DIR) {
    platform::ProcessStatics::ResetAll();
    Launch();
  }
  ~StoreTest() override {
    // The world goes first, while the statics its objects may use still exist; Relaunch keeps the
    // same order.
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// A process: the ad object, a save with `cars` cars (car 0 unlocked), and the store placed
  /// on a canvas, closed.
  void Launch(int cars = 3, bool lastLocked = true) {
    max = MakeInstantAds(*world).max;
    Step(3);
    SaveData::Instance = std::make_unique<SaveData>();
    for (int i = 0; i < cars; ++i) {
      // Car 0 is open, the cars between are locked, and lastLocked decides the last one. Three
      // cars with lastLocked false give open, locked, open.
      const bool locked = i > 0 && (i < cars - 1 || lastLocked);
      SaveData::Instance->Players->emplace_back("Car" + std::to_string(i), locked, 3);
    }
    GameManager::Instance().Initialized = true;
    platform::GameObject* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    root = world->Instantiate(*platform::Assets<platform::Template>::Find("Store"));
    root->transform().SetParent(&canvas->transform());
    coinsStore = root->GetComponent<CoinsStoreManager>();
    items = root->GetComponent<VEX_StoreManager>();
    trial = root->GetComponent<RewardedCaronvideo>();
  }
  // A restart of the process: the world and the statics are rebuilt, while services lives on, and
  // with it the preferences and the fake clock. Launch makes a new save, so the balance is carried
  // over by hand and has to be read before the reset.
  void Relaunch() {
    const int coins = Coins();
    world.reset();
    platform::ProcessStatics::ResetAll();
    world = MakeWorld(STUNT_CONTENT_DIR);
    world->SetServices(services.get());
    log.Clear();
    Launch();
    SaveData::Instance->Coins = coins;
  }

  platform::FakeClock& clock() { return *services->fakeClock; }
  platform::PreferenceStore& prefs() { return services->preferences; }
  platform::SimulatedAdNetwork& Sim() { return world->System<platform::AdSdks>().simulated(); }
  int Coins() const { return SaveData::Instance->Coins; }

  /// Frames of 1/60 s with the wall clock moving along.
  void Step(int frames = 1) {
    // The clock moves before the tick, so a frame already sees its own time. Sixty frames are one
    // second for both the world and the cooldowns.
    for (int i = 0; i < frames; ++i) {
      clock().Advance(TimeSpan::FromSeconds(kFrame));
      world->Tick(kFrame);
    }
  }
  void Open() {
    root->SetActive(true);
    Step(2);
  }
  /// A video for `pack`, watched to the end.
  void Watch(int pack) {
    // The request only starts the video; the coins come after Complete, within the frames that
    // follow. A failed ASSERT here leaves this helper but not the test that called it.
    coinsStore->AddRewardCoins(pack);
    Step(1);
    ASSERT_TRUE(Sim().showing()) << "no video for pack " << pack;
    ASSERT_TRUE(Sim().Complete());
    Step(3);
  }

  // Gives null for a path that does not exist. The helpers below use the result directly, so their
  // paths must be real ones.
  platform::GameObject* Find(const std::string& path) const {
    platform::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  std::string Text(const std::string& path) const {
    return Find(path)->GetComponent<platform::Text>()->text();
  }
  // Picks the letter by index: pack 2 gives Panel/Packs/PackC.
  std::string Card(int pack) const { return std::string("Panel/Packs/Pack") + "ABCD"[pack]; }
  bool Greyed(int pack) const {
    return !Find(Card(pack) + "/Watch")->GetComponent<platform::Button>()->interactable;
  }
  bool Cooling(int pack) const { return Find(Card(pack) + "/Timer")->activeSelf(); }

  MaxAdsManager* max = nullptr;
  platform::GameObject* root = nullptr;
  CoinsStoreManager* coinsStore = nullptr;
  VEX_StoreManager* items = nullptr;
  RewardedCaronvideo* trial = nullptr;
};

TEST_F(StoreTest, APackPaysEachVideoThenItsAmountAndCoolsDown) {
  Open();
  EXPECT_FALSE(Cooling(kPackA)) << "the first timer ever shown only marks the installation";
  ASSERT_EQ(coinsStore->TotalVideos[kPackA], 3);
  const int amount = coinsStore->PackPrice[kPackA];
  Watch(kPackA);
  Watch(kPackA);
  EXPECT_EQ(Text(Card(kPackA) + "/Count"), "2");
  // Two videos at 100 coins each. The pack's own amount comes on top only with the third, which
  // also sets the counter back to 0.
  EXPECT_EQ(Coins(), 200);
  EXPECT_FALSE(Greyed(kPackA));
  Watch(kPackA);
  EXPECT_EQ(Coins(), 300 + amount);
  EXPECT_EQ(Text(Card(kPackA) + "/Count"), "0");
  EXPECT_EQ(GameManager::Instance()._videosCount1, 0);
  EXPECT_TRUE(root->transform().Find("Congratulation")->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("A"));
  EXPECT_TRUE(Cooling(kPackA));
  EXPECT_TRUE(Greyed(kPackA));
  EXPECT_EQ(prefs().GetInt("RUN_TIMER_1"), 1);
  EXPECT_EQ(prefs().GetInt("NEW_TIMER_1"), 2);
  EXPECT_EQ(Text(Card(kPackA) + "/Timer/Clock"), "READY IN 0:30:0");
  Step(130);
  // 130 frames are about 2.2 s, leaving some 29:57. Only the start of the text is compared, so the
  // exact second on which the label was refreshed does not matter.
  EXPECT_EQ(Text(Card(kPackA) + "/Timer/Clock").rfind("READY IN 0:29:5", 0), 0u);
  // The popup's count reaches the pack's amount.
  EXPECT_EQ(Text("Congratulation/Panel/Count"), "+" + std::to_string(amount));
}

TEST_F(StoreTest, TheCooldownSurvivesARestartAndTheClockSetBack) {
  Open();
  for (int i = 0; i < 3; ++i) Watch(kPackA);
  ASSERT_TRUE(Cooling(kPackA));
  const int coins = Coins();
  // The time away counts: ten of the thirty minutes pass before the game is started again.
  clock().Advance(TimeSpan::FromMinutes(10));
  Relaunch();
  Open();
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(Cooling(kPackA));
  EXPECT_TRUE(Greyed(kPackA));
  EXPECT_FALSE(Cooling(kPackB));
  EXPECT_EQ(Text(Card(kPackA) + "/Count"), "0") << "counters start over with the process";
  Step(61);
  // Twenty minutes were left at the restart, less the second or so of frames since the pack was
  // completed.
  EXPECT_EQ(Text(Card(kPackA) + "/Timer/Clock"), "READY IN 0:19:58");
  // Setting the clock back lengthens the wait; it never ends it.
  clock().Advance(-TimeSpan::FromHours(2));
  Step(61);
  EXPECT_TRUE(Cooling(kPackA));
  EXPECT_EQ(Text(Card(kPackA) + "/Timer/Clock"), "READY IN 2:19:57");
  // Takes back the two hours and adds twenty minutes, just more than the 19:57 that were left, so
  // the cooldown runs out.
  clock().Advance(TimeSpan::FromHours(2) + TimeSpan::FromMinutes(20));
  Step(130);
  EXPECT_FALSE(Cooling(kPackA));
  EXPECT_FALSE(Greyed(kPackA));
  EXPECT_EQ(prefs().GetInt("UNLOCK_STATUS_1"), 1);
}

// Packs C and D count on one counter; a pack completes once the counter has reached its own
// target, even when the other pack's videos took it past.
struct SharedCase {
  const char* name;
  int targetC, targetD;
  // The packs whose videos are watched, in this order. The order matters, because the pack of the
  // latest video is the one that can complete.
  std::vector<int> videos;
  int completed;  // -1 none
  int counterAfter;
};
class SharedCounterTest : public StoreTest, public ::testing::WithParamInterface<SharedCase> {};

TEST_P(SharedCounterTest, PacksCAndDShareTheirCounter) {
  const SharedCase& c = GetParam();
  // The targets are replaced before the store opens, so the cases do not depend on the numbers in
  // the content.
  coinsStore->TotalVideos[kPackC] = c.targetC;
  coinsStore->TotalVideos[kPackD] = c.targetD;
  PreferenceKeys::IsfirstTime.Set(prefs(), 1);
  Open();
  for (int pack : c.videos) Watch(pack);
  // Each video pays its 100 coins whether or not a pack completes: the first case expects 300 plus
  // the price of pack D.
  int expected = 100 * static_cast<int>(c.videos.size());
  if (c.completed >= 0) expected += coinsStore->PackPrice[c.completed];
  EXPECT_EQ(Coins(), expected);
  EXPECT_EQ(GameManager::Instance()._videosCount3, c.counterAfter);
  EXPECT_EQ(Cooling(kPackC), c.completed == kPackC);
  EXPECT_EQ(Cooling(kPackD), c.completed == kPackD);
  if (c.completed == kPackD) {
    EXPECT_FALSE(Find(Card(kPackD) + "/Watch")->activeSelf());
    EXPECT_FALSE(Find(Card(kPackD) + "/WatchAgain")->activeSelf());
  }
}

// In the first case the counter is at 2 when D's video makes it 3, D's target. In the second,
// three D videos stay below 10, then C's video makes it 4, past C's 3. In the third it stops at 3,
// below both. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Store, SharedCounterTest,
    ::testing::Values(SharedCase{"TwoForCThenOneForDCompleteD", 8, 3, {2, 2, 3}, kPackD, 0},
                      SharedCase{"DVideosTakeItPastC", 3, 10, {3, 3, 3, 2}, kPackC, 0},
                      SharedCase{"BelowBothTargets", 8, 12, {2, 3, 3}, -1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, WithoutAVideoThePopupShowsForTwoSecondsAndNothingElse) {
  Open();
  Sim().SetReady(platform::AdFormat::Rewarded, false);
  Step(2);
  platform::GameObject* popup = Find("NoVideo");
  coinsStore->AddRewardCoins(kPackB);
  EXPECT_TRUE(popup->activeSelf());
  Step(60);
  coinsStore->AddRewardCoins(kPackB);  // a second tap starts the two seconds again
  // Now 2.5 s after the first tap but 1.5 s after the second: the popup would be gone if the
  // second tap had not restarted the wait. Forty frames more make it about 2.2 s.
  Step(90);
  EXPECT_TRUE(popup->activeSelf());
  Step(40);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(Sim().showing());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(coinsStore->CoinPackNbr, 0);
}

TEST_F(StoreTest, AVideoForNoPackPaysOnlyItsCoins) {
  Open();
  // A number outside the four packs. The video is then asked for directly, as AddRewardCoins would
  // put a real pack's number there.
  coinsStore->CoinPackNbr = 7;
  VEX_AdsManager::ShowRewardedVideo();
  Step(1);
  ASSERT_TRUE(Sim().Complete());
  Step(3);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(GameManager::Instance()._videosCount1, 0);
  EXPECT_EQ(GameManager::Instance()._videosCount3, 0);
}

TEST_F(StoreTest, AnItemCostsExactlyItsPriceAndOneCoinShortIsRefused) {
  Open();
  ASSERT_GE(items->VirtualItems.size(), 1u);
  const VirtualItem& item = items->VirtualItems[1];
  EXPECT_EQ(Text("Panel/Items/Item2/Name"), item.Name);
  EXPECT_EQ(Text("Panel/Items/Item2/Price"), std::to_string(item.Price));
  // One coin short must change neither the balance nor the inventory; the same purchase then goes
  // through at the exact price and leaves 0.
  SaveData::Instance->Coins = item.Price - 1;
  items->PurchaseVirtualItem(1);
  EXPECT_EQ(Coins(), item.Price - 1);
  EXPECT_FALSE(log.Contains("Inventory: "));
  SaveData::Instance->Coins = item.Price;
  items->PurchaseVirtualItem(1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(log.Contains("Inventory: " + item.ItemKey + " +1"));
  Step(1);
  EXPECT_EQ(Text("Panel/Balance/Amount"), "0");
  items->PurchaseVirtualItem(99);
  EXPECT_TRUE(log.Contains("VEX_StoreManager: there is no item 99"));
}

TEST_F(StoreTest, ClosingPutsTimeAndSoundBackAsThePlayerHadThem) {
  Open();
  EXPECT_TRUE(log.Contains("store_opened=====store_opened======started"));
  // Time stopped, sound switched off and the listener paused: closing has to start time again but
  // must not bring back sound the player turned off.
  world->time().SetTimeScale(0);
  SaveData::Instance->soundOn = false;
  platform::AudioListener::SetPause(true);
  items->CloseStore();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FLOAT_EQ(world->time().timeScale(), 1);
  EXPECT_TRUE(platform::AudioListener::pause());
  EXPECT_TRUE(log.Contains("store_closed=====store_closed======completed"));
  // The listener is still paused from the first round, so finding it running afterwards shows that
  // the sound setting decides.
  SaveData::Instance->soundOn = true;
  Open();
  items->CloseStore();
  EXPECT_FALSE(platform::AudioListener::pause());
}

// The trial offer is made only when the last car of the list is locked, there are cars to
// draw from, and a video is ready.
struct TrialCase {
  const char* name;
  int cars;
  bool lastLocked;
  bool videoReady;
  // Also decides the log check: a refused offer logs the same line whether the cause is the cars
  // or the missing video.
  bool offered;
};
class TrialOfferTest : public StoreTest, public ::testing::WithParamInterface<TrialCase> {};

TEST_P(TrialOfferTest, TheOfferIsMadeOnlyWhenItCanBe) {
  const TrialCase& c = GetParam();
  // The fixture has already launched with three cars and the last one locked, so that world is
  // thrown away and built again with the cars of this case.
  world.reset();
  platform::ProcessStatics::ResetAll();
  world = MakeWorld(STUNT_CONTENT_DIR);
  world->SetServices(services.get());
  Launch(c.cars, c.lastLocked);
  // Has to come before Open, because the offer is decided as the store opens.
  if (!c.videoReady) Sim().SetReady(platform::AdFormat::Rewarded, false);
  Step(2);
  Open();
  EXPECT_EQ(Find("Panel/Trial/Offer")->activeSelf(), c.offered);
  EXPECT_EQ(log.Contains("Rewarded Video Not Available !"), !c.offered);
}

INSTANTIATE_TEST_SUITE_P(Store, TrialOfferTest,
                         ::testing::Values(TrialCase{"LastLocked", 3, true, true, true},
                                           TrialCase{"LastUnlocked", 3, false, true, false},
                                           TrialCase{"OneCar", 1, false, true, false},
                                           TrialCase{"NoVideo", 3, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TheTrialVideoLendsTheDrawnCarAndOnlyItsOwnVideoCounts) {
  Open();
  ASSERT_TRUE(Find("Panel/Trial/Offer")->activeSelf());
  // The index of the car drawn for the offer. Car 0 is open, which leaves 1 or 2; the draw is
  // random, so the test follows whichever came up.
  const int car = RewardedCaronvideo::rndm;
  ASSERT_TRUE(car == 1 || car == 2);
  EXPECT_TRUE(
      Find("Panel/Trial/Offer/Cars/" + std::string(car == 1 ? "Pip" : "Pebble"))->activeSelf());
  // A known start: the drawn car is not 0, so a change made by the wrong video would show.
  GameManager::Instance().CurrentPlayer = 0;
  Watch(kPackA);  // a pack's video is not the offer's
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
  EXPECT_FALSE(Find("Panel/Trial/Offer/LetsDrive")->activeSelf());
  trial->ShowRewardedVideo();
  Step(1);
  ASSERT_TRUE(Sim().Complete());
  Step(3);
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, car);
  EXPECT_TRUE(Find("Panel/Trial/Offer/LetsDrive")->activeSelf());
  EXPECT_FALSE(Find("Panel/Trial/Offer/WatchVideo")->activeSelf());
  // The car is lent, not given: it can be driven now, but stays locked in the save.
  EXPECT_TRUE((*SaveData::Instance->Players)[car].Lock);
}

// The store placed in car selection offers every car of the catalogue, by the same names.
class StoreContentTest : public WorldTest {
 protected:
  // Builds no store of its own; the test loads the real scene and reads the store placed there.
  StoreContentTest() : WorldTest(STUNT_CONTENT_DIR) { platform::ProcessStatics::ResetAll(); }
  ~StoreContentTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }
};

TEST_F(StoreContentTest, TheTrialOfferHasAPlateForEveryCarOfTheCatalogue) {
  world->LoadScene("PlayerSelection");
  Frames(1);
  const platform::GameObject* store = world->FindByPath("/Canvas/Store");
  const platform::GameObject* screen = world->FindByPath("/PlayerSelection");
  ASSERT_TRUE(store && screen);
  const auto* trial = store->GetComponent<RewardedCaronvideo>();
  const auto* selection = screen->GetComponent<VEX_PlayerSelection>();
  ASSERT_TRUE(trial && selection);
  // Sizes first, since the loop uses one index for both lists. The order counts as well: the
  // number drawn for the offer picks the plate and also becomes CurrentPlayer, so a swapped pair
  // would show one car and lend another.
  ASSERT_EQ(trial->ThreeDCars.size(), selection->Players.size());
  for (size_t i = 0; i < trial->ThreeDCars.size(); ++i) {
    ASSERT_TRUE(trial->ThreeDCars[i]) << i;
    EXPECT_EQ(trial->ThreeDCars[i]->name(), selection->Players[i].Name);
  }
}

}  // namespace
}  // namespace stunt::test
