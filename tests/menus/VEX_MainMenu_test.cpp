// The main menu on the game's own scene: the gift box's coin videos (300, 300, then 700 with
// the extra reward), the first visit of a run without ads and the later ones with them, the
// ball match, the play button's background load, the start rules, the back key and the links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/maxAppOpen.h"
#include "game/GameManager.h"
#include "menus/VEX_MainMenu.h"
#include "panels/NewsPanel.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_DailyRewardsSaveableData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedBidder.h"
#include "platform/services/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "support/InstantAds.h"
#include "support/WorldTest.h"

namespace {

using platform::AdFormat;

// Runs the main menu on the game's own content, with simulated ads that load at once. OpenMenu
// loads the scene; tests then press buttons by path and let frames pass. A finished video returns
// to the menu through the ad manager's completion event, and the menu pays out into the save, the
// save file, the preferences and its labels, which are where the tests look. Process state is
// reset on both sides of a test, after the world is gone at the end.
class MainMenuTest : public stunt::test::WorldTest {
 protected:
  MainMenuTest() : WorldTest(STUNT_CONTENT_DIR) {
    platform::ProcessStatics::ResetAll();
    services->device.SetSystemMemoryMB(4096);
    // Keeps each link in opened in call order instead of leaving the game; true reports that the
    // link was opened.
    services->application.SetLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    const stunt::test::InstantAds ads = stunt::test::MakeInstantAds(*world);
    max = ads.max;
    appOpen = ads.appOpen;
    Frames(3);
  }
  ~MainMenuTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  platform::SimulatedAdNetwork& Sim() const {
    return world->System<platform::AdSdks>().simulated();
  }
  int Shows(const char* format) const {
    return Sim().Stats(services->buildSettings.AdUnitId("max", format)).shows;
  }
  /// Opens the menu scene and runs its first frame.
  VEX_MainMenu* OpenMenu() {
    EXPECT_TRUE(world->LoadScene("MainMenu"));
    Frames(2);
    VEX_MainMenu* menu = world->FindFirst<VEX_MainMenu>();
    EXPECT_NE(menu, nullptr);
    return menu;
  }
  platform::GameObject* At(const std::string& path) const { return world->FindByPath(path); }
  std::string TextAt(const std::string& path) const {
    platform::GameObject* go = world->FindByPath(path);
    return go ? go->GetComponent<platform::Text>()->text() : "<missing " + path + ">";
  }
  /// The gift box's video, watched to the end.
  void WatchGiftBoxVideo(VEX_MainMenu& menu) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. One frame brings the
    // ad up after the click, and two more after its end let the reward reach the menu.
    ASSERT_TRUE(menu.GiftBox->activeSelf()) << "a video is ready, so the gift box is shown";
    ASSERT_TRUE(menu.GiftBox->GetComponent<platform::Button>()->Click());
    Frames(1);
    ASSERT_EQ(Sim().screenAd().format, AdFormat::Rewarded);
    ASSERT_TRUE(Sim().Complete());
    Frames(2);
  }
  // Reads the save back from the data folder, so a check on it proves that the value was written
  // and not only changed in memory. Gives a JSON null when the file is absent or does not parse.
  nlohmann::ordered_json File() const {
    auto text = services->dataFolder.Read(VEX_SaveLoad::kFileName);
    return text ? platform::Json::Parse(*text).value_or(nullptr) : nullptr;
  }
  int Pref(const PreferenceKeys::Key<int>& key) const {
    // Unset reads as -1, which keeps it apart from a stored 0, a real value for the reward
    // counter.
    return services->preferences.GetInt(key.Name(), -1);
  }
  bool Sent(std::string_view event) const {
    for (const auto& e : services->analytics.Events()) {
      if (e.name == event) return true;
    }
    return false;
  }

  static constexpr const char* kCanvas = "/MainMenu/Canvas";
  MaxAdsManager* max = nullptr;
  maxAppOpen* appOpen = nullptr;
  std::vector<std::string> opened;
};

TEST_F(MainMenuTest, TheGiftBoxPaysThreeHundredTwiceThenSevenHundredWithTheExtraReward) {
  VEX_MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(PreferenceKeys::RewardCounter.IsSet(services->preferences));
  EXPECT_EQ(menu->RewardCounter->text(), "Extra Reward 0/3");
  // Starting from 50 shows that a reward is added to the balance and does not replace it.
  SaveData::Instance->Coins = 50;

  struct Step {
    int grant;
    int counter;
    const char* congratulation;
  };
  const std::string once = "You Earn <color=yellow>300</color> Coins";
  const std::string bonus = once + "<br>+<br><color=green>400</color> Extra Reward";
  // The counter runs 0, 1, 2 and back to 0, and the video that closes the round pays 300 + 400 =
  // 700. The balance therefore goes 50, 350, 650, 1350, and the fourth step, back at 300, gives
  // 1650 and proves that the round starts over.
  const Step steps[] = {{300, 1, once.c_str()},
                        {300, 2, once.c_str()},
                        {700, 0, bonus.c_str()},
                        {300, 1, once.c_str()}};
  int coins = 50;
  for (const Step& s : steps) {
    // Closed before each video, so finding it open afterwards means that this video opened it.
    menu->Congratulation->SetActive(false);
    WatchGiftBoxVideo(*menu);
    coins += s.grant;
    EXPECT_EQ(SaveData::Instance->Coins, coins);
    EXPECT_EQ(File()["Coins"], coins) << "saved at once";
    EXPECT_EQ(Pref(PreferenceKeys::RewardCounter), s.counter);
    EXPECT_EQ(Pref(PreferenceKeys::RewardMoney), s.grant);
    // IDis says who is waiting for a video. Payment leaves it at 2, which no longer matches the
    // gift box's request, so a repeated completion finds nothing to pay.
    EXPECT_EQ(Pref(PreferenceKeys::IDis), 2);
    EXPECT_EQ(menu->RewardCounter->text(), "Extra Reward " + std::to_string(s.counter) + "/3");
    EXPECT_EQ(menu->CongratulationText->text(), s.congratulation);
    EXPECT_TRUE(menu->Congratulation->activeSelf());
    EXPECT_EQ(menu->TotalAmount->text(), std::to_string(coins));
  }
}

TEST_F(MainMenuTest, TheCounterLabelShowsTheStoredPositionWhenTheMenuOpens) {
  PreferenceKeys::RewardCounter.Set(services->preferences, 2);
  VEX_MainMenu* menu = OpenMenu();
  EXPECT_EQ(menu->RewardCounter->text(), "Extra Reward 2/3");
  WatchGiftBoxVideo(*menu);
  // A stored 2 makes this the third video of the round, so the position survives from before the
  // menu opened.
  EXPECT_EQ(Pref(PreferenceKeys::RewardMoney), 700);
}

TEST_F(MainMenuTest, AVideoAnotherScreenAskedForPaysTheMenuNothing) {
  VEX_MainMenu* menu = OpenMenu();
  PreferenceKeys::IDis.Set(services->preferences, 9);  // car selection's gift box
  ASSERT_TRUE(menu->Call("RewardedVideoCompleted"));
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_FALSE(menu->Congratulation->activeSelf());
  // The menu leaves the foreign marker as it was, so the screen that asked can still recognise its
  // reward.
  EXPECT_EQ(Pref(PreferenceKeys::IDis), 9);

  // Once paid, a second completion pays nothing either.
  WatchGiftBoxVideo(*menu);
  ASSERT_TRUE(menu->Call("RewardedVideoCompleted"));
  EXPECT_EQ(SaveData::Instance->Coins, 300);
}

TEST_F(MainMenuTest, TheGiftBoxIsShownExactlyWhileAVideoIsReady) {
  VEX_MainMenu* menu = OpenMenu();
  EXPECT_TRUE(menu->GiftBox->activeSelf());
  Sim().SetReady(AdFormat::Rewarded, false);
  Frames(1);
  EXPECT_FALSE(menu->GiftBox->activeSelf());
  // Called directly because the hidden gift box cannot be clicked. The request must not leave a
  // marker behind, or a later video asked for elsewhere could be paid out here.
  menu->AddCoins();
  Frames(1);
  EXPECT_FALSE(Sim().showing());
  EXPECT_EQ(Pref(PreferenceKeys::IDis), -1) << "no video, no pending marker";
  Sim().SetReady(AdFormat::Rewarded, true);
  Frames(1);
  EXPECT_TRUE(menu->GiftBox->activeSelf());
}

TEST_F(MainMenuTest, TheDoublingButtonAsksForItsOwnVideo) {
  VEX_MainMenu* menu = OpenMenu();
  menu->DoubleDayReward();
  // A different marker from the gift box's: it sends the finished video to the calendar and not to
  // the coin reward.
  EXPECT_EQ(Pref(PreferenceKeys::IDis), 5);
  Frames(1);
  ASSERT_TRUE(Sim().Complete());
  Frames(2);
  // The menu's calendar claims its day on offer, the first day's 250 coins doubled; the coin
  // grant is the gift box's.
  EXPECT_EQ(SaveData::Instance->Coins, 500);
  ASSERT_NE(SaveData::Instance->dailyRewardsData, nullptr);
  EXPECT_TRUE(SaveData::Instance->dailyRewardsData->rewards.at(0).isClaimed);
  EXPECT_FALSE(menu->Congratulation->activeSelf());
}

TEST_F(MainMenuTest, TheFirstVisitOfARunShowsNoAdsAndTheNextOneDoes) {
  OpenMenu();
  EXPECT_TRUE(log.Contains("i=5"));
  EXPECT_EQ(Shows("interstitial"), 0);
  EXPECT_FALSE(log.Contains("Show Ad Called ----------> Interstitial"));
  // The first visit logged the starting value 5 and left 1 behind. The value belongs to the
  // process and not to the scene, so the next visit finds 1 and shows its ads.
  EXPECT_EQ(VEX_MainMenu::i, 1);

  // Without this the lines of the first visit would still be in the log, and the checks below
  // could not tell the visits apart.
  log.Clear();
  OpenMenu();
  EXPECT_TRUE(log.Contains("i=1"));
  EXPECT_TRUE(log.Contains("Show Ad Called ----------> Interstitial"));
  EXPECT_EQ(Shows("interstitial"), 1);
  EXPECT_EQ(Shows("banner"), 1);

  // A new run starts free of ads again.
  platform::ProcessStatics::ResetAll();
  EXPECT_EQ(VEX_MainMenu::i, 5);
  EXPECT_EQ(VEX_MainMenu::AdReward, 300);
  EXPECT_EQ(VEX_MainMenu::AdBonusReward, 400);
}

TEST_F(MainMenuTest, TheBallMatchSavesFreeModeAndStartsCareerLevelOneWithTheBallMatchCar) {
  VEX_MainMenu* menu = OpenMenu();
  // Set beforehand so that the check below sees the click clear it.
  GameManager::Instance().onFreeMode = true;
  ASSERT_TRUE(At(std::string(kCanvas) + "/BallMatch")->GetComponent<platform::Button>()->Click());

  EXPECT_EQ(Pref(PreferenceKeys::BallDemoPopUp), 1);
  EXPECT_EQ(SaveData::Instance->ModeNo, 3);
  EXPECT_EQ(File()["ModeNo"], 3);
  EXPECT_FALSE(GameManager::Instance().onFreeMode);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_EQ(GameManager::Instance().SessionStatus, 10) << "the level drives car 29";
  EXPECT_EQ(menu->NextScene, Scenes::CarrerLevel);
  ASSERT_NE(menu->async, nullptr);
  EXPECT_EQ(menu->async->sceneName(), "CarrerLevel");
  EXPECT_TRUE(menu->Loading->activeSelf());
  EXPECT_TRUE(Sent("levelselection_end"));
  // This way out skips car selection and reports the end of level selection instead of the end of
  // the menu.
  EXPECT_FALSE(Sent("mainmenu_end"));
}

TEST_F(MainMenuTest, PlayLoadsCarSelectionBehindTheLoadingOverlay) {
  VEX_MainMenu* menu = OpenMenu();
  EXPECT_FALSE(menu->Loading->activeSelf());
  ASSERT_TRUE(At(std::string(kCanvas) + "/Play")->GetComponent<platform::Button>()->Click());
  EXPECT_TRUE(menu->Loading->activeSelf());
  ASSERT_NE(menu->async, nullptr);
  EXPECT_EQ(menu->async->sceneName(), "PlayerSelection");
  // No frame has run since the click, so the bar must start empty and not keep an earlier fill.
  EXPECT_EQ(menu->FillBar->fillAmount(), 0.0f);
  EXPECT_TRUE(Sent("mainmenu_end"));
  const auto& events = services->analytics.Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().parameter, "mainmenu_end");
  EXPECT_EQ(std::get<std::string>(events.back().value), "end");
}

TEST_F(MainMenuTest, StartingTheMenuSetsUpTheScreen) {
  // Stands for a slowed game left behind by another scene; opening the menu must bring time back
  // to full speed.
  world->time().SetTimeScale(0.5f);
  VEX_MainMenu* menu = OpenMenu();
  EXPECT_EQ(world->time().timeScale(), 1.0f);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(services->application.SleepTimeout(), platform::Application::kNeverSleep);
  EXPECT_FALSE(menu->ExitDialogue->activeSelf());
  // 0 was written by the menu, since an unset preference would read as -1 here.
  EXPECT_EQ(Pref(PreferenceKeys::control), 0);
  EXPECT_EQ(platform::CarController::touchSteering(), platform::TouchSteering::Buttons);
  EXPECT_TRUE(Sent("mainmenu_started"));
  EXPECT_EQ(menu->TotalAmount->text(), "0");
  // The ball match has not been played this run: the news panel presents it.
  ASSERT_TRUE(NewsPanel::instance);
  EXPECT_TRUE(NewsPanel::instance->canvasGroup->blocksRaycasts);
}

TEST_F(MainMenuTest, OnceTheBallMatchWasPlayedTheNewsStayHidden) {
  PreferenceKeys::BallDemoPopUp.Set(services->preferences, 1);
  OpenMenu();
  ASSERT_TRUE(NewsPanel::instance);
  // Long enough for a panel that fades in late to be noticed, where a check right after opening
  // could miss it.
  Frames(30);
  EXPECT_FALSE(NewsPanel::instance->canvasGroup->blocksRaycasts);
  EXPECT_EQ(NewsPanel::instance->canvasGroup->alpha, 0.0f);
}

TEST_F(MainMenuTest, ASavedSoundOffKeepsTheMenuSilent) {
  OpenMenu();
  // The menu has to be opened once before this, so that there is a save to change. The change is
  // made in memory only, and the next opening must take it from there.
  SaveData::Instance->soundOn = false;
  OpenMenu();
  EXPECT_TRUE(platform::AudioListener::pause());
  SaveData::Instance->soundOn = true;
  OpenMenu();
  EXPECT_FALSE(platform::AudioListener::pause());
}

TEST_F(MainMenuTest, TheBackKeyOpensTheExitDialogAndYesQuits) {
  VEX_MainMenu* menu = OpenMenu();
  services->application.SetBackKeyPressed(true);
  Frames(1);
  services->application.SetBackKeyPressed(false);
  EXPECT_TRUE(menu->ExitDialogue->activeSelf());
  EXPECT_FALSE(services->application.QuitRequested());

  // No: the dialog closes after its button's animation.
  At(std::string(kCanvas) + "/ExitDialogue/Body/No")->GetComponent<platform::Button>()->Click();
  // The dialog closes through an animation, so it is still open right after the click. Yes,
  // further down, asks to quit within the click itself and needs no frames.
  Frames(20);
  EXPECT_FALSE(menu->ExitDialogue->activeSelf());

  world->input().ReportKey(platform::Key::Escape, true);  // the desktop's back key
  Frames(1);
  world->input().ReportKey(platform::Key::Escape, false);
  EXPECT_TRUE(menu->ExitDialogue->activeSelf());
  At(std::string(kCanvas) + "/ExitDialogue/Body/Yes")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(services->application.QuitRequested());
}

TEST_F(MainMenuTest, TheLinksComeFromTheBuildSettingsAndSuppressTheNextAppOpenAd) {
  OpenMenu();
  ASSERT_FALSE(appOpen->isshowingad);
  At(std::string(kCanvas) + "/MoreGames")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(appOpen->isshowingad);
  EXPECT_EQ(Shows("interstitial"), 1) << "more games shows the ads first";
  Frames(1);
  // The interstitial opened by the first link is closed before the second link is pressed.
  Sim().Close();
  Frames(2);
  // Cleared by hand, so the second link must set it again for the check to pass.
  appOpen->isshowingad = false;
  At(std::string(kCanvas) + "/MoreFun")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(appOpen->isshowingad);
  VEX_MainMenu* menu = world->FindFirst<VEX_MainMenu>();
  menu->ShowRateUs();
  const auto& settings = services->buildSettings;
  // Three links in order: more games, more fun, and the store page opened by ShowRateUs.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], settings.MoreGamesLink());
  EXPECT_EQ(opened[1], "https://example.com/stuntdrive/truck-mania");
  EXPECT_EQ(opened[2], settings.StoreLink());
}

TEST_F(MainMenuTest, ALeftMenuNoLongerListensForVideos) {
  VEX_MainMenu* menu = OpenMenu();
  // Other objects may listen too, so the test compares with this count and not with a fixed
  // number.
  const size_t listening = max->OnRewardedAdCompletedEvent.size();
  menu->gameObject().SetActive(false);
  EXPECT_EQ(max->OnRewardedAdCompletedEvent.size(), listening - 1);
  // 4 is the marker the gift box's reward answers to. With it set, the missing payment can only be
  // due to the menu no longer listening.
  PreferenceKeys::IDis.Set(services->preferences, 4);
  max->OnRewardedAdCompletedEvent.Invoke();
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  menu->gameObject().SetActive(true);
  // The marker is still 4, as nobody used it up; switching the menu on again made it listen, and
  // the same event now pays 300.
  max->OnRewardedAdCompletedEvent.Invoke();
  EXPECT_EQ(SaveData::Instance->Coins, 300);
}

TEST_F(MainMenuTest, EveryButtonOfTheSceneIsBound) {
  OpenMenu();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  for (platform::Button* b : world->FindAll<platform::Button>(true)) {
    // A button without a listener would do nothing when pressed; the path in the message tells
    // which one it is.
    EXPECT_FALSE(b->listeners.empty()) << b->gameObject().path();
    EXPECT_EQ(b->Rebind(), 0) << b->gameObject().path();
  }
}

}  // namespace
