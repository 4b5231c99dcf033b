// VEX_MainMenu: the menu's start, its per-frame rules, the coin video and the ways out.
#include "menus/VEX_MainMenu.h"

#include <limits>

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"
#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "panels/LinkNotice.h"
#include "panels/NewsPanel.h"
#include "persistence/BackKey.h"
#include "persistence/GameStartup.h"
#include "persistence/LevelLoading.h"
#include "persistence/MenuAnalytics.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/services/Services.h"
#include "platform/vehicle/CarController.h"
#include "rewards/Helper.h"
#include "rewards/VEX_DailyRewards.h"
#include "rewards/VEX_StoreManager.h"

// Runs the main menu as a set of button handlers around two pieces of shared state: the background
// load in `async` and the stored `IDis` marker. Buttons that lead to another scene go through
// StartLoading, after which OnFrame passes the load to the bar and the overlay. Video buttons go
// through RequestVideo, which stores what is being asked for, and RewardedVideoCompleted later
// reads that marker to decide which reward to pay. OnEnable and OnDisable bracket the subscription
// that delivers the completion, so rewards are paid only in between.
STUNT_REGISTER_COMPONENT(VEX_MainMenu, "VEX_MainMenu")

namespace {
// These are the header's initial values written a second time, so a change in one place needs the
// same change in the other.
const bool g_vexMainMenuRegistered = platform::ProcessStatics::Register("VEX_MainMenu", [] {
  VEX_MainMenu::AdReward = 300;
  VEX_MainMenu::AdBonusReward = 400;
  VEX_MainMenu::i = 5;
});

constexpr int kFirstVisit = 5;
constexpr int kLaterVisit = 1;
// The level controller drives the ball-match car when the level was entered this way.
constexpr int kBallMatchSession = 10;
}  // namespace

void VEX_MainMenu::Describe(platform::TypeBuilder<VEX_MainMenu>& t) {
  (void)g_vexMainMenuRegistered;
  t.Method("InitializeGame", &VEX_MainMenu::InitializeGame);
  t.Method("InitializeUI", &VEX_MainMenu::InitializeUI);
  t.Method("ShowAds", &VEX_MainMenu::ShowAds);
  t.Method("PlayBtn", &VEX_MainMenu::PlayBtn);
  t.Method("AddCoins", &VEX_MainMenu::AddCoins);
  t.Method("DoubleDayReward", &VEX_MainMenu::DoubleDayReward);
  t.Method("RewardedVideoCompleted", &VEX_MainMenu::RewardedVideoCompleted);
  t.Method("PlayBallMatch", &VEX_MainMenu::PlayBallMatch);
  t.Method("PlayLevel", &VEX_MainMenu::PlayLevel);
  t.Method("ShowRateUs", &VEX_MainMenu::ShowRateUs);
  t.Method("OpenMoreGames", &VEX_MainMenu::OpenMoreGames);
  t.Method("MoreFunBtn", &VEX_MainMenu::MoreFunBtn);
  t.Method("Exit", &VEX_MainMenu::Exit);
  t.Method("isshowing", &VEX_MainMenu::isshowing);
}

// Only scene settings are listed; run state such as `async` and `subscribedTo_` stays out of
// reflection.
void VEX_MainMenu::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("NextScene", NextScene);
  v("ExitDialogue", ExitDialogue);
  v("GiftBox", GiftBox);
  v("Congratulation", Congratulation);
  v("Loading", Loading);
  v("FillBar", FillBar);
  v("TotalAmount", TotalAmount);
  v("RewardCounter", RewardCounter);
  v("CongratulationText", CongratulationText);
}

// In the normal cycle the counter runs from 0 to 2, so the label reads 0/3, 1/3, 2/3 and, after
// the third video, 0/3 again.
std::string VEX_MainMenu::RewardCounterText(int counter) {
  return "Extra Reward " + std::to_string(counter) + "/3";
}

// The bonus gets a line of its own instead of a sum: with 300 and 400 the player reads two
// figures, although the 700 coins are paid as one grant.
std::string VEX_MainMenu::CongratulationFor(bool bonus) {
  std::string text = Helper::FormatText("You Earn <color=yellow>{0}</color> Coins", AdReward);
  if (bonus) {
    text += Helper::FormatText("<br>+<br><color=green>{0}</color> Extra Reward", AdBonusReward);
  }
  return text;
}

// `i` is static and so survives the menu being destroyed and created again: the first creation
// finds 5 and stores 1, and later ones find 1 and show the ads.
void VEX_MainMenu::OnCreate() {
  if (i == kFirstVisit) {
    platform::Log::Info("i=5");
    i = kLaterVisit;
  } else {
    platform::Log::Info("i=1");
    ShowAds();
  }
}

void VEX_MainMenu::OnEnable() {
  // Each enable overwrites the stored value and the live steering mode together, so an earlier
  // choice does not outlast a visit to the menu.
  PreferenceKeys::control.Set(world().services().preferences, 0);
  platform::CarController::SetTouchSteering(platform::TouchSteering::Buttons);
  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    max->OnRewardedAdCompletedEvent.Add(this, &VEX_MainMenu::RewardedVideoCompleted);
    // The manager subscribed to is remembered, so OnDisable takes the handler off that same object
    // even if `Instance` refers to something else by then.
    subscribedTo_ = max;
  } else {
    platform::Log::Warning("MaxAdsManager Instance Not Found !");
  }
  if (platform::Text* label = RewardCounter.Get()) {
    label->SetText(
        RewardCounterText(PreferenceKeys::RewardCounter.Get(world().services().preferences)));
  }
}

void VEX_MainMenu::OnDisable() {
  if (MaxAdsManager* max = subscribedTo_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &VEX_MainMenu::RewardedVideoCompleted);
  }
  // Cleared so that, if the next enable finds no manager, the disable after it has nothing to
  // remove.
  subscribedTo_ = nullptr;
}

void VEX_MainMenu::OnStart() {
  world().time().SetTimeScale(1);
  // The flag is inverted because the save holds "sound on" while the listener takes "paused".
  // Without a save record the listener keeps its state.
  if (SaveData::Instance) platform::AudioListener::SetPause(!SaveData::Instance->soundOn);
  InitializeGame();
  if (SaveData::Instance) platform::AudioListener::SetMusicOn(SaveData::Instance->musicOn);
  // PlayBallMatch stores 1 under this key, so the news panel stops appearing once the player has
  // entered the ball match from here.
  if (PreferenceKeys::BallDemoPopUp.Get(world().services().preferences) != 1) {
    if (NewsPanel* news = NewsPanel::instance.Get()) {
      news->Show();
    } else {
      platform::Log::Warning("VEX_MainMenu: there is no news panel to show");
    }
  }
  world().services().application.SetSleepTimeout(platform::Application::kNeverSleep);
  InitializeUI();
  MenuAnalytics::MainMenuStarted.SendTo(world().services().analytics);
}

void VEX_MainMenu::OnFrame() {
  // The back key opens the exit dialog, and closes it again when it is open; an open store
  // takes the back key for itself.
  if (BackKey::Pressed(world()) && !VEX_StoreManager::Open) {
    if (platform::GameObject* dialog = ExitDialogue.Get()) dialog->SetActive(!dialog->activeSelf());
  }
  if (platform::GameObject* gift = GiftBox.Get()) {
    const MaxAdsManager* max = MaxAdsManager::Instance.Get();
    const bool available = max && max->IsRewardedAdAvailable();
    // Switched only when the state differs, not on every frame. A missing ads manager counts as no
    // video, which hides the gift box.
    if (gift->activeSelf() != available) gift->SetActive(available);
  }
  ShowBalance();
  LevelLoading::Follow(async, FillBar.Get(), Loading.Get());
}

void VEX_MainMenu::ShowBalance() {
  balance_.Show(TotalAmount.Get());
}

void VEX_MainMenu::InitializeGame() {
  GameStartup::InitializeGame();
}

void VEX_MainMenu::InitializeUI() {
  if (platform::GameObject* dialog = ExitDialogue.Get()) dialog->SetActive(false);
}

void VEX_MainMenu::ShowAds() {
  VEX_AdsManager::ShowInterstitial();
  VEX_AdsManager::ShowBanner();
}

void VEX_MainMenu::StartLoading() {
  const std::string_view next = SceneName(NextScene);
  // The name is checked before anything is shown, so a bad `NextScene` leaves the menu usable
  // instead of covered by an overlay with no load behind it.
  if (next.empty()) {
    platform::Log::Error("VEX_MainMenu: NextScene ", static_cast<int>(NextScene),
                         " is not a scene of the table");
    return;
  }
  // Emptied before the overlay appears, so the fill of an earlier load is not seen.
  if (platform::Image* bar = FillBar.Get()) bar->SetFillAmount(0);
  if (platform::GameObject* loading = Loading.Get()) loading->SetActive(true);
  async = LevelLoading::Start(world(), next, Loading.Get());
}

void VEX_MainMenu::PlayBtn() {
  StartLoading();
  MenuAnalytics::MainMenuEnd.SendTo(world().services().analytics);
}

void VEX_MainMenu::RequestVideo(int marker) {
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  if (!max || !max->IsRewardedAdAvailable()) return;
  // Stored before the video is requested, because the completion handler has nothing else to go
  // by. When no video is ready the method has already returned and an earlier marker stands.
  PreferenceKeys::IDis.Set(world().services().preferences, marker);
  if (MaxCallerManager* caller = MaxCallerManager::instance.Get()) {
    caller->showRewardedVideoAd();
  } else {
    platform::Log::Warning("Ads Instance Not Found !");
  }
}

void VEX_MainMenu::AddCoins() {
  RequestVideo(kCoinVideo);
}

void VEX_MainMenu::DoubleDayReward() {
  RequestVideo(kDailyRewardVideo);
}

void VEX_MainMenu::RewardedVideoCompleted() {
  platform::PreferenceStore& prefs = world().services().preferences;
  const int pending = PreferenceKeys::IDis.Get(prefs);
  if (pending == kCoinVideo) {
    const int counter = PreferenceKeys::RewardCounter.Get(prefs);
    // Every third video of the cycle pays the extra reward on top and starts it over.
    const bool bonus = counter % 3 == 2;
    // With 300 and 400, counters 0 and 1 pay 300 and move on to 1 and 2; counter 2 pays 700 and
    // goes back to 0.
    const int grant = bonus ? AdReward + AdBonusReward : AdReward;
    // The largest int leaves remainder 1 when divided by 3, so it is no bonus and needs its own
    // test to keep `counter + 1` from overflowing.
    const int next = bonus || counter == std::numeric_limits<int>::max() ? 0 : counter + 1;
    PreferenceKeys::RewardCounter.Set(prefs, next);
    PreferenceKeys::RewardMoney.Set(prefs, grant);
    if (platform::Text* label = RewardCounter.Get()) label->SetText(RewardCounterText(next));
    if (SaveData::Instance) {
      SaveData::Instance->AddCoins(grant);
      VEX_SaveLoad::SaveProgress();
    } else {
      platform::Log::Error("VEX_MainMenu: no live save record to pay ", grant, " coins into");
    }
    if (platform::Text* text = CongratulationText.Get()) text->SetText(CongratulationFor(bonus));
    if (platform::GameObject* panel = Congratulation.Get()) panel->SetActive(true);
    ShowBalance();
    // With the marker changed to paid, another completion event without a new request pays
    // nothing.
    PreferenceKeys::IDis.Set(prefs, kCoinVideoPaid);
  } else if (pending == kDailyRewardVideo) {
    if (VEX_DailyRewards* calendar = VEX_DailyRewards::Instance.Get()) {
      calendar->ClaimReward(true);
      // Paid: a later video of another offer (the store's packs) must not claim again.
      PreferenceKeys::IDis.Set(prefs, kCoinVideoPaid);
    } else {
      platform::Log::Warning("VEX_MainMenu: there is no daily rewards calendar to double");
    }
  }
}

void VEX_MainMenu::PlayBallMatch() {
  PreferenceKeys::BallDemoPopUp.Set(world().services().preferences, 1);
  if (SaveData::Instance) {
    SaveData::Instance->ModeNo = kFreeMode;
  } else {
    platform::Log::Error("VEX_MainMenu: no live save record to store the ball match's mode");
  }
  GameManager::Instance().onFreeMode = false;
  if (SaveData::Instance) VEX_SaveLoad::SaveProgress();
  // Must come before PlayLevel, whose StartLoading reads `NextScene`; the other way round the menu
  // would load its previous target.
  NextScene = Scenes::CarrerLevel;
  PlayLevel(1);
}

void VEX_MainMenu::PlayLevel(int level) {
  GameManager& game = GameManager::Instance();
  // Level and session status are stored before the load begins, so they are in place by the time
  // the level scene starts.
  game.CurrentLevel = level;
  game.SessionStatus = kBallMatchSession;
  StartLoading();
  MenuAnalytics::LevelSelectionEnd.SendTo(world().services().analytics);
}

void VEX_MainMenu::ShowRateUs() {
  LinkNotice::Open(world(), world().services().buildSettings.StoreLink());
}

void VEX_MainMenu::OpenMoreGames() {
  ShowAds();
  LinkNotice::Open(world(), world().services().buildSettings.MoreGamesLink());
}

void VEX_MainMenu::MoreFunBtn(std::string GameURl) {
  LinkNotice::Open(world(), GameURl);
}

void VEX_MainMenu::Exit() {
  world().services().application.Quit();
}

void VEX_MainMenu::isshowing() {
  if (maxAppOpen* appOpen = maxAppOpen::Instance.Get()) {
    appOpen->isshowingad = true;
  } else {
    platform::Log::Warning("maxAppOpen Instance Not Found !");
  }
}
