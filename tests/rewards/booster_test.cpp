// The booster panel: a fresh install, buying with too few and enough coins, the video counts
// that reach each target, videos asked for elsewhere, equipping one booster or none, state
// kept across a restart, content errors, and the car-selection scene's own panel.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"
#include "course/CarboostHandler.h"
#include "game/GameManager.h"
#include "menus/VEX_PlayerSelection.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedBidder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/booster.h"
#include "support/InstantAds.h"
#include "support/WorldTest.h"

namespace stunt::test {
namespace {

// Drives the booster panel through its public methods and checks the results in preferences,
// coins, card widgets and car visuals. Most tests build world, ads, save record, showroom and
// panel by hand, then buy, equip or finish a simulated video; the last fixture loads the real
// car-selection scene and reads its button wiring instead. Two numberings run side by side: equip
// arguments, the equipped key and the widget lists count from 0, while the video methods, the
// unlock and count keys and the last-asked marker count from 1. Fixture pointers belong to the
// current world and are replaced on each relaunch.
constexpr int kCars = 2;

/// A world with the scene-surviving ad object over the simulated network (instant loads), a
/// live save record, a two-car showroom with five booster visuals each, and a booster panel
/// built as the car-selection scene builds it: hidden until it is opened.
class BoosterTest : public WorldTest {
 protected:
  // Process-wide state is cleared before anything is built, so a save record or car choice left by
  // an earlier test in the same program can't leak into this one.
  BoosterTest() {
    platform::ProcessStatics::ResetAll();
    Launch();
  }
  // The world goes first, so whatever its teardown still writes into process-wide state is wiped
  // by the reset that follows.
  ~BoosterTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// A process on the current preferences and data folder: ads, save, showroom, panel.
  void Launch() {
    services->device.SetSystemMemoryMB(1024);
    max = MakeInstantAds(*world).max;
    // Gives the ad objects a few frames to start and load, so a rewarded video is ready before the
    // first test step asks for one.
    Frames(3);
    // The record has to exist before the panel is built, because building ends by opening the
    // panel and running a frame of it.
    SaveData::Instance = std::make_unique<SaveData>();
    GameManager::Instance().Initialized = true;
    BuildShowroom();
    BuildPanel(booster::kBoosters);
  }

  /// A fresh process and world on the same preferences and data folder.
  void Relaunch() {
    // Coins are held in the save record, which Launch replaces with a new one, so the balance is
    // carried over by hand. Unlocks, counts and the equipped booster are not carried: they must
    // come back from the preferences, which is what a restart test checks.
    const int coins = SaveData::Instance->Coins;
    world.reset();
    platform::ProcessStatics::ResetAll();
    world = MakeWorld(FixtureDir("core"));
    // The same services object is handed to the new world, and with it the same preference store.
    // Building new services here would turn the restart into a fresh install.
    world->SetServices(services.get());
    log.Clear();
    Launch();
    SaveData::Instance->Coins = coins;
  }

  // Each visual is recorded twice, in the handler's car entry and in `visuals`, so a test can read
  // the very object the game code switches. All start hidden, so a visible one was shown by the
  // code under test.
  void BuildShowroom() {
    platform::GameObject* room = world->CreateObject("Showroom");
    auto* handler = room->AddComponent<CarboostHandler>();
    // Drops the pointers of a previous world; after a relaunch they would dangle.
    visuals.assign(kCars, {});
    for (int c = 0; c < kCars; ++c) {
      Car car;
      car.Model = world->CreateObject("Car" + std::to_string(c));
      for (int b = 0; b < booster::kBoosters; ++b) {
        platform::GameObject* v =
            world->CreateObject("Car" + std::to_string(c) + "B" + std::to_string(b));
        v->SetActive(false);
        visuals[c].push_back(v);
        car.Booster.push_back(v);
      }
      handler->cardetails.push_back(car);
    }
  }

  /// `cards` booster cards; a short panel stands for content that lists too few.
  void BuildPanel(int cards) {
    panelObject = world->CreateObject("BoosterPanel");
    // Hidden before the component is added, so the panel first becomes active in Open(), once all
    // its lists are filled.
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<booster>();
    popup = world->CreateObject("Congratulation");
    popup->SetActive(false);
    popupText = popup->AddComponent<platform::Text>();
    noCoins = world->CreateObject("NoCoins");
    noCoins->SetActive(false);
    panel->Congratulation = popup;
    panel->CongratulationText = popupText;
    panel->nocoinsdialogue = noCoins;
    for (int i = 0; i < cards; ++i) {
      const std::string n = std::to_string(i + 1);
      platform::GameObject* card = world->CreateObject("Card" + n);
      card->AddComponent<platform::Button>();
      panel->locker.push_back(card);
      panel->Lockimages.push_back(world->CreateObject("Lock" + n));
      platform::GameObject* equip = world->CreateObject("Equip" + n);
      equip->AddComponent<platform::Button>();
      platform::GameObject* label = world->CreateObject("Label");
      // The label must be the button's first child: EquipLabel reads child 0, and the content test
      // demands a Text there too.
      label->transform().SetParent(&equip->transform());
      label->AddComponent<platform::Text>();
      panel->EquipButtons.push_back(equip);
      panel->BoosterText.push_back(
          world->CreateObject("Progress" + n)->AddComponent<platform::Text>());
      panel->WatchBtn.push_back(world->CreateObject("Watch" + n)->AddComponent<platform::Button>());
      panel->CoinBtn.push_back(world->CreateObject("Coin" + n)->AddComponent<platform::Button>());
    }
    Open();
  }

  void Open() {
    panelObject->SetActive(true);
    Frames(1);
  }
  void Close() {
    panelObject->SetActive(false);
    Frames(1);
  }

  // Looked up on each call rather than stored, so it follows `world` across a relaunch.
  platform::SimulatedAdNetwork& Sim() const {
    return world->System<platform::AdSdks>().simulated();
  }
  platform::PreferenceStore& prefs() { return services->preferences; }
  // Reads the store itself: -1 for a missing key.
  int Int(const PreferenceKeys::Key<int>& key) { return prefs().GetInt(key.Name(), -1); }
  int Coins() const { return SaveData::Instance->Coins; }

  /// The video on screen pays; false when there was none.
  bool FinishVideo() {
    Frames(1);
    if (!Sim().showing()) return false;
    if (!Sim().Complete()) return false;
    Frames(3);
    return !Sim().showing();
  }
  /// Asks for booster k's video and watches it to the end.
  void WatchFor(int k) {
    switch (k) {
      case 1:
        panel->Rewardvideoforbooster1();
        break;
      case 2:
        panel->Rewardvideoforbooster2();
        break;
      case 3:
        panel->Rewardvideoforbooster3();
        break;
      case 4:
        panel->Rewardvideoforbooster4();
        break;
      default:
        panel->Rewardvideoforbooster5();
        break;
    }
    ASSERT_TRUE(FinishVideo()) << "no video for booster " << k;
  }

  std::string Progress(int index) const { return panel->BoosterText[index]->text(); }
  std::string EquipLabel(int index) const {
    return panel->EquipButtons[index]
        ->transform()
        .GetChild(0)
        ->gameObject()
        .GetComponent<platform::Text>()
        ->text();
  }
  /// A card that shows its booster unlocked (and the reverse for a locked one).
  void ExpectCard(int index, bool unlocked) {
    SCOPED_TRACE("card " + std::to_string(index + 1));
    EXPECT_EQ(panel->locker[index]->GetComponent<platform::Button>()->interactable, unlocked);
    EXPECT_EQ(panel->Lockimages[index]->activeSelf(), !unlocked);
    EXPECT_EQ(panel->EquipButtons[index]->activeSelf(), unlocked);
    EXPECT_EQ(panel->WatchBtn[index]->gameObject().activeSelf(), !unlocked);
    EXPECT_EQ(panel->CoinBtn[index]->gameObject().activeSelf(), !unlocked);
    if (!unlocked) {
      EXPECT_TRUE(panel->WatchBtn[index]->interactable);
      EXPECT_TRUE(panel->CoinBtn[index]->interactable);
    }
  }
  bool VisualShown(int car, int b) const { return visuals[car][b]->activeSelf(); }

  MaxAdsManager* max = nullptr;
  platform::GameObject* panelObject = nullptr;
  booster* panel = nullptr;
  platform::GameObject* popup = nullptr;
  platform::Text* popupText = nullptr;
  platform::GameObject* noCoins = nullptr;
  std::vector<std::vector<platform::GameObject*>> visuals;
};

TEST_F(BoosterTest, AFreshInstallShowsFiveLockedBoostersAndNoneEquipped) {
  const char* labels[] = {"0/ 3", "0/ 5", "0/ 7", "0/ 10", "0/ 15"};
  for (int i = 0; i < booster::kBoosters; ++i) {
    ExpectCard(i, false);
    EXPECT_EQ(Progress(i), labels[i]);
  }
  EXPECT_FALSE(PreferenceKeys::SelectedBooster.IsSet(prefs()));
  EXPECT_FALSE(log.Contains("booster:")) << "complete content logs nothing";
}

// Buying: the balance must exceed the price; only the five prices buy anything.
struct BuyCase {
  int coins;
  int price;
  int coinsAfter;
  int unlocked;  // index, or -1
  bool noCoinsPopup;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BuyCase;
// failures then show the amounts instead of raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) {
  *os << c.coins << " coins, price " << c.price;
}

class BoosterBuyTest : public BoosterTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BoosterBuyTest, BuyBoost) {
  const BuyCase& c = GetParam();
  SaveData::Instance->Coins = c.coins;
  panel->BuyBoost(c.price);
  EXPECT_EQ(Coins(), c.coinsAfter);
  EXPECT_EQ(noCoins->activeSelf(), c.noCoinsPopup);
  // Walks all five cards, not just the bought one, so a purchase that unlocks a neighbour fails.
  // With `unlocked` at -1 no index matches and every card must still be locked.
  for (int i = 0; i < booster::kBoosters; ++i) {
    EXPECT_EQ(PreferenceKeys::BoosterUnlocked(i + 1).Get(prefs()), i == c.unlocked ? 1 : 0);
    ExpectCard(i, i == c.unlocked);
  }
  if (c.unlocked >= 0) {
    EXPECT_EQ(Int(PreferenceKeys::SelectedBooster), c.unlocked) << "bought is equipped";
    // A single flag shared by all boosters: it becomes 1 whichever one is bought, unlike the
    // numbered unlock keys.
    EXPECT_EQ(Int(PreferenceKeys::Unlockedbooster), 1);
    EXPECT_EQ(EquipLabel(c.unlocked), "EQUIPPED");
    EXPECT_TRUE(VisualShown(VEX_PlayerSelection::CARID, c.unlocked));
    EXPECT_EQ(PreferenceKeys::BoosterVideos(c.unlocked + 1).Get(prefs()), 0);
  } else {
    // Checks that the keys are absent, not merely zero, since 0 in the equipped key would mean the
    // first booster.
    EXPECT_FALSE(PreferenceKeys::SelectedBooster.IsSet(prefs()));
    EXPECT_FALSE(PreferenceKeys::Unlockedbooster.IsSet(prefs()));
  }
}

// The first three cases sit around one price: 40000 coins do not buy at 40000, nor do 39999, but
// 40001 do and leave 1. The last has coins to spare but a price that matches no booster.
INSTANTIATE_TEST_SUITE_P(Prices, BoosterBuyTest,
                         ::testing::Values(BuyCase{40000, 40000, 40000, -1, true},
                                           BuyCase{39999, 40000, 39999, -1, true},
                                           BuyCase{40001, 40000, 1, 0, false},
                                           BuyCase{60001, 60000, 1, 2, false},
                                           BuyCase{200000, 140000, 60000, 4, false},
                                           BuyCase{100000, 12345, 100000, -1, false}));

TEST_F(BoosterTest, BuyingSwapsTheFittedVisualAndAnOddPriceKeepsIt) {
  // Set before the first purchase, because a bought booster is fitted at once to the car this
  // index names.
  VEX_PlayerSelection::CARID = 1;
  SaveData::Instance->Coins = 200000;
  panel->BuyBoost(50000);
  EXPECT_TRUE(VisualShown(1, 1));
  EXPECT_FALSE(VisualShown(0, 1)) << "only the displayed car";
  panel->BuyBoost(70000);
  EXPECT_FALSE(VisualShown(1, 1));
  EXPECT_TRUE(VisualShown(1, 3));
  EXPECT_EQ(EquipLabel(1), "EQUIP");
  EXPECT_EQ(EquipLabel(3), "EQUIPPED");
  panel->BuyBoost(12345);
  EXPECT_TRUE(VisualShown(1, 3)) << "hidden and shown again";
  // 200000 - 50000 - 70000 = 80000; the unknown price takes nothing.
  EXPECT_EQ(Coins(), 80000);
  EXPECT_TRUE(log.Contains("booster: no booster costs 12345 coins"));
}

// Each booster unlocks on its own target's video, says "Purchased", is equipped, and still
// pays; one video short leaves it locked.
class BoosterVideoTest : public BoosterTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoosterVideoTest, TheTargetVideoUnlocksAndEquips) {
  const int k = GetParam();
  const int index = k - 1;
  const int target = booster::kVideoTargets[index];
  // Starts two videos short, so the first must leave the booster locked and the second must unlock
  // it. For booster 1, with target 3, the stored count goes 1, 2, then reaches 3.
  PreferenceKeys::BoosterVideos(k).Set(prefs(), target - 2);
  panel->check();
  // The count was written straight to the store, behind the panel's back; reopening makes the
  // panel start from the stored value.
  Close();
  Open();
  WatchFor(k);
  EXPECT_EQ(Progress(index), std::to_string(target - 1) + "/ " + std::to_string(target));
  ExpectCard(index, false);
  EXPECT_EQ(Int(PreferenceKeys::BRI), k);
  WatchFor(k);
  EXPECT_EQ(Progress(index), "Purchased");
  ExpectCard(index, true);
  EXPECT_EQ(Int(PreferenceKeys::BoosterUnlocked(k)), 1);
  EXPECT_EQ(Int(PreferenceKeys::Unlockedbooster), 1);
  // The stored count drops to 0 on unlocking although the text says "Purchased", so the text and
  // the key disagree until the panel is next opened.
  EXPECT_EQ(Int(PreferenceKeys::BoosterVideos(k)), 0);
  EXPECT_EQ(Int(PreferenceKeys::SelectedBooster), index);
  EXPECT_EQ(EquipLabel(index), "EQUIPPED");
  EXPECT_TRUE(VisualShown(0, index));
  EXPECT_EQ(Coins(), 2 * booster::kVideoCoins);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(popupText->text(), "You Earn <color=yellow>100</color> Coins");

  // The next opening of the panel counts from zero again.
  Close();
  Open();
  EXPECT_EQ(Progress(index), "0/ " + std::to_string(target));
  ExpectCard(index, true);
}

// The upper bound of Range is exclusive, so this runs boosters 1 to 5.
INSTANTIATE_TEST_SUITE_P(Boosters, BoosterVideoTest, ::testing::Range(1, 6));

// Starts with no count stored at all, unlike the parameterised test, which seeds one; this covers
// the step from a missing key to 1.
TEST_F(BoosterTest, ThreeVideosForTheFirstBoosterFromAFreshInstall) {
  WatchFor(1);
  EXPECT_EQ(Progress(0), "1/ 3");
  // Hidden by hand, so that finding it visible after the second video proves that video opened it
  // again.
  popup->SetActive(false);
  WatchFor(1);
  EXPECT_EQ(Progress(0), "2/ 3");
  EXPECT_TRUE(popup->activeSelf()) << "every video pays";
  WatchFor(1);
  EXPECT_EQ(Progress(0), "Purchased");
  EXPECT_EQ(Coins(), 300);
  for (int i = 1; i < booster::kBoosters; ++i) ExpectCard(i, false);
}

TEST_F(BoosterTest, WithNoVideoReadyTheWatchButtonsDoNothing) {
  Sim().SetReady(platform::AdFormat::Rewarded, false);
  log.Clear();
  panel->Rewardvideoforbooster2();
  Frames(2);
  EXPECT_FALSE(Sim().showing());
  // A request that shows no video must not leave the last-asked marker behind, or a later video
  // from another screen would count toward booster 2.
  EXPECT_FALSE(PreferenceKeys::BRI.IsSet(prefs()));
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(log.Contains("booster"));
}

TEST_F(BoosterTest, AVideoAskedForElsewhereCountsOnlyTowardTheLastBoosterAsked) {
  // Nothing was asked here yet: another screen's video leaves the panel alone.
  VEX_AdsManager::ShowRewardedVideo();
  ASSERT_TRUE(FinishVideo());
  // Read with Get, which gives 0 for a key that was never written; Int would return -1 here.
  EXPECT_EQ(PreferenceKeys::BoosterVideos(1).Get(prefs()), 0);
  EXPECT_EQ(Progress(0), "0/ 3");
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(popup->activeSelf());

  // Once booster 2 was asked for, the marker stays: the shared event advances it again.
  WatchFor(2);
  VEX_AdsManager::ShowRewardedVideo();
  ASSERT_TRUE(FinishVideo());
  EXPECT_EQ(Progress(1), "2/ 5");
  EXPECT_EQ(Int(PreferenceKeys::BoosterVideos(2)), 2);
  // Two payments of 100: one for the video asked for here and one for the other screen's. The very
  // first video, before the marker existed, paid nothing.
  EXPECT_EQ(Coins(), 200);
}

TEST_F(BoosterTest, AClosedPanelCountsNothing) {
  // Leaves the marker on booster 3, so the closed panel is the only thing that keeps the next
  // video from counting.
  WatchFor(3);
  Close();
  VEX_AdsManager::ShowRewardedVideo();
  ASSERT_TRUE(FinishVideo());
  EXPECT_EQ(Int(PreferenceKeys::BoosterVideos(3)), 1);
  EXPECT_EQ(Coins(), 100);
  Open();
  EXPECT_EQ(Progress(2), "1/ 7");
}

TEST_F(BoosterTest, EquipOneOrNone) {
  // Unlock keys count from 1, so these are the cards at index 0 and 2, the same ones
  // selectedbooster(0) and selectedbooster(2) equip below.
  PreferenceKeys::BoosterUnlocked(1).Set(prefs(), 1);
  PreferenceKeys::BoosterUnlocked(3).Set(prefs(), 1);
  panel->check();
  EXPECT_EQ(EquipLabel(0), "EQUIP");
  EXPECT_EQ(EquipLabel(2), "EQUIP");
  panel->selectedbooster(2);
  // The labels are redrawn by check(), so each equip call is followed by it, in the order the
  // scene's buttons use.
  panel->check();
  EXPECT_EQ(EquipLabel(0), "EQUIP");
  EXPECT_EQ(EquipLabel(2), "EQUIPPED");
  panel->selectedbooster(0);
  panel->check();
  EXPECT_EQ(EquipLabel(0), "EQUIPPED");
  EXPECT_EQ(EquipLabel(2), "EQUIP");
  panel->selectedbooster(booster::kNoBooster);
  panel->check();
  EXPECT_EQ(Int(PreferenceKeys::SelectedBooster), booster::kNoBooster);
  EXPECT_EQ(EquipLabel(0), "EQUIP");
  EXPECT_EQ(EquipLabel(2), "EQUIP");
  // A locked booster's card stays locked whatever the key says.
  panel->selectedbooster(1);
  panel->check();
  ExpectCard(1, false);
}

TEST_F(BoosterTest, ANumberThatIsNoBoosterIsLoggedAndNotEquipped) {
  panel->selectedbooster(3);
  // 5 is left out on purpose: it is the argument the scene's None button passes and so is valid.
  // The earlier choice of 3 must survive each rejected number.
  for (int bad : {-1, 6, 10}) {
    panel->selectedbooster(bad);
    EXPECT_TRUE(
        log.Contains("booster: selectedbooster " + std::to_string(bad) + " is not a booster"));
  }
  EXPECT_EQ(Int(PreferenceKeys::SelectedBooster), 3);
}

TEST_F(BoosterTest, UnlocksCountsAndTheEquippedBoosterSurviveARestart) {
  // One coin above the price, the least that buys booster 2, since the balance must exceed it.
  SaveData::Instance->Coins = 50001;
  panel->BuyBoost(50000);
  WatchFor(4);
  WatchFor(4);
  Relaunch();
  ExpectCard(1, true);
  EXPECT_EQ(EquipLabel(1), "EQUIPPED");
  ExpectCard(3, false);
  EXPECT_EQ(Progress(3), "2/ 10");
  EXPECT_EQ(Progress(1), "0/ 5") << "coins do not touch the count";
  EXPECT_EQ(Int(PreferenceKeys::BRI), 4);
}

TEST_F(BoosterTest, PanelContentWithTooFewEntriesIsLoggedNotFollowed) {
  // The complete panel has to be closed first. Both panels would otherwise hear the same video
  // event, and each would count and pay it.
  Close();
  BuildPanel(3);
  ExpectCard(0, false);
  // The lists are cut after the panel has already opened once, and the log is cleared before
  // reopening, so the messages checked below come from the shortened lists.
  panel->BoosterText.clear();
  panel->WatchBtn.resize(1);
  panel->EquipButtons[2]->transform().GetChild(0)->gameObject().SetActive(true);
  log.Clear();
  Close();
  Open();
  EXPECT_TRUE(log.Contains("booster: no BoosterText for booster 5"));
  EXPECT_TRUE(log.Contains("booster: no button for booster 2"));
  // Booster 5 has no card here, yet its videos still count and pay.
  PreferenceKeys::BoosterVideos(5).Set(prefs(), 14);
  WatchFor(5);
  EXPECT_EQ(Int(PreferenceKeys::BoosterUnlocked(5)), 1);
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(log.Contains("booster: card 4 has no button"));
}

TEST_F(BoosterTest, NoSaveRecordIsLoggedNotFollowed) {
  SaveData::Instance.reset();
  panel->BuyBoost(40000);
  panel->AddCoinReward();
  EXPECT_TRUE(log.Contains("booster: no save record to pay 40000 coins from"));
  EXPECT_TRUE(log.Contains("booster: no save record to pay the video's coins into"));
  // With no record to pay into, the congratulation must not appear, as it would announce coins
  // nobody received.
  EXPECT_FALSE(popup->activeSelf());
}

// The car-selection scene's own panel: five complete cards, each button wired to its own
// booster (the coin buttons pass that booster's price), and every equip path fitting the
// booster to the shown car.
class BoosterContentTest : public WorldTest {
 protected:
  BoosterContentTest() : WorldTest(STUNT_CONTENT_DIR) { platform::ProcessStatics::ResetAll(); }
  ~BoosterContentTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  /// The listeners of the button on `object`, as "Component.Method(argument)".
  static std::vector<std::string> Calls(const platform::GameObject* object) {
    std::vector<std::string> calls;
    const platform::Button* b = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!b) return {"<no button>"};
    for (const platform::ButtonListener& l : b->listeners) {
      calls.push_back(l.component + "." + l.method + "(" + l.argument + ")");
    }
    return calls;
  }
};

TEST_F(BoosterContentTest, TheCarSelectionPanelIsWiredToItsFiveBoosters) {
  log.Clear();
  world->LoadScene("PlayerSelection");
  Frames(1);
  ASSERT_EQ(world->activeScene().name(), "PlayerSelection");
  // The lookup has to find the panel although it is inactive, since the scene keeps it hidden
  // until its button is pressed.
  platform::GameObject* panelObject = world->FindByPath("/Canvas/BoosterPanel");
  ASSERT_NE(panelObject, nullptr);
  EXPECT_FALSE(panelObject->activeSelf()) << "opened from its button";
  const booster* panel = panelObject->GetComponent<booster>();
  ASSERT_NE(panel, nullptr);
  // These size checks are fatal because the loop below indexes all six lists up to the fifth
  // entry.
  ASSERT_EQ(panel->locker.size(), 5u);
  ASSERT_EQ(panel->Lockimages.size(), 5u);
  ASSERT_EQ(panel->EquipButtons.size(), 5u);
  ASSERT_EQ(panel->BoosterText.size(), 5u);
  ASSERT_EQ(panel->WatchBtn.size(), 5u);
  ASSERT_EQ(panel->CoinBtn.size(), 5u);
  EXPECT_TRUE(panel->Congratulation);
  EXPECT_TRUE(panel->CongratulationText);
  EXPECT_TRUE(panel->nocoinsdialogue);
  EXPECT_EQ(Calls(world->FindByPath("/Canvas/Boosters/Open")),
            std::vector<std::string>{"PanelSwitch.Show()"});
  for (int i = 0; i < booster::kBoosters; ++i) {
    SCOPED_TRACE(i);
    const std::string k = std::to_string(i + 1);
    const std::string n = std::to_string(i);
    ASSERT_TRUE(panel->locker[i] && panel->Lockimages[i] && panel->EquipButtons[i]);
    ASSERT_TRUE(panel->BoosterText[i] && panel->WatchBtn[i] && panel->CoinBtn[i]);
    EXPECT_EQ(Calls(&panel->WatchBtn[i]->gameObject()),
              std::vector<std::string>{"booster.Rewardvideoforbooster" + k + "()"});
    // The coin button identifies its booster by price alone, so the number in the scene must match
    // kPrices exactly; a mismatched one would buy nothing or the wrong booster.
    EXPECT_EQ(
        Calls(&panel->CoinBtn[i]->gameObject()),
        std::vector<std::string>{"booster.BuyBoost(" + std::to_string(booster::kPrices[i]) + ")"});
    // The order matters: the choice is stored first, and check() comes last so that the labels it
    // redraws show the new choice.
    const std::vector<std::string> equip = {"booster.selectedbooster(" + n + ")",
                                            "VEX_PlayerSelection.boosterindex(" + n + ")",
                                            "booster.check()"};
    EXPECT_EQ(Calls(panel->EquipButtons[i].Get()), equip);
    // The card itself carries the same three calls as its equip button, so a click on either must
    // have the same effect.
    EXPECT_EQ(Calls(panel->locker[i].Get()), equip);
    ASSERT_GT(panel->EquipButtons[i]->transform().childCount(), 0);
    EXPECT_NE(panel->EquipButtons[i]
                  ->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponent<platform::Text>(),
              nullptr);
  }
  // Unequipping takes the same path as equipping, with 5, one past the last index, standing for no
  // booster.
  EXPECT_EQ(Calls(world->FindByPath("/Canvas/BoosterPanel/Panel/None")),
            (std::vector<std::string>{"booster.selectedbooster(5)",
                                      "VEX_PlayerSelection.boosterindex(5)", "booster.check()"}));
  // A clean log shows that the scene's lists are complete and that its listeners resolved to real
  // methods, which comparing their names alone would not prove.
  EXPECT_FALSE(log.Contains("booster:"));
  EXPECT_FALSE(log.Contains(": click listener ")) << "every listener bound";
}

}  // namespace
}  // namespace stunt::test
