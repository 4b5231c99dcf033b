// VEX_PlayerSelection: start, browsing, the showroom's redraw, coin purchase and the move on
// to the level. The rewarded videos are in VEX_PlayerSelectionVideos.cpp.
#include "menus/VEX_PlayerSelection.h"

#include "ads/MaxAdsManager.h"
#include "ads/MaxCallerManager.h"
#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"
#include "course/CarboostHandler.h"
#include "game/GameManager.h"
#include "persistence/BackKey.h"
#include "persistence/GameStartup.h"
#include "persistence/LevelLoading.h"
#include "persistence/MenuAnalytics.h"
#include "persistence/PlayerDataHandler.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "race/MultiplayerUnlockerRWD.h"
#include "rewards/VEX_StoreManager.h"

// Drives the car showroom with two linked indices: `current` points into the catalogue `Players`,
// and `currentOrderList` into `playerOrderList`, the browsing order. Browse moves the second and
// finds the first by car name. GetPlayerInfo redraws the screen from `current`, so it has to run
// after a change of car or of its lock. Lock state is held twice, in the catalogue and in the save
// record, and UnlockCar writes both. PlayLevel and BackBtn lead to another scene by a background
// load, which OnFrame follows through `async`.
STUNT_REGISTER_COMPONENT(VEX_PlayerSelection, "VEX_PlayerSelection")

namespace {

// The smoke puffs once the car is on the turntable.
constexpr float kSmokeDelay = 0.2f;
// The interstitial gets two seconds before the level starts loading.
constexpr float kAdWait = 2;

// `CARID` is static and not tied to one visit to the screen; the registered function holds its
// starting value.
const bool g_vexPlayerSelectionRegistered = platform::ProcessStatics::Register(
    "VEX_PlayerSelection", [] { VEX_PlayerSelection::CARID = 0; });

// Switches the whole game object that carries the component, not just the component. An unset
// reference is skipped, so callers need not test optional elements.
template <class T>
void ShowComponentObject(const platform::Ref<T>& component, bool on) {
  if (T* c = component.Get()) c->gameObject().SetActive(on);
}

// Ratings run from 0 to 100 and the bar takes a fraction, so 75 gives 0.75. The cast comes before
// the division because integer division would turn 75 into 0.
void Fill(const platform::Ref<platform::Image>& bar, int value) {
  if (platform::Image* image = bar.Get()) image->SetFillAmount(static_cast<float>(value) / 100.0f);
}

// Same wording as VEX_MainMenu::RewardCounterText, and both labels show the same stored counter,
// so the two texts should change together.
std::string RewardCounterLabel(int counter) {
  return "Extra Reward " + std::to_string(counter) + "/3";
}

}  // namespace

void VEX_PlayerSelection::Describe(platform::TypeBuilder<VEX_PlayerSelection>& t) {
  (void)g_vexPlayerSelectionRegistered;
  t.Method("InitializeGame", &VEX_PlayerSelection::InitializeGame)
      .Method("CheckSaveDataPlayers", &VEX_PlayerSelection::CheckSaveDataPlayers)
      .Method("GetPlayerInfo", &VEX_PlayerSelection::GetPlayerInfo)
      .Method("Next", &VEX_PlayerSelection::Next)
      .Method("Previous", &VEX_PlayerSelection::Previous)
      .Method("PlayLevel", &VEX_PlayerSelection::PlayLevel)
      .Method("LevelStart", &VEX_PlayerSelection::LevelStart)
      .Method("BackBtn", &VEX_PlayerSelection::BackBtn)
      .Method("boosterindex", &VEX_PlayerSelection::boosterindex)
      .Method("SmokeOn", &VEX_PlayerSelection::SmokeOn)
      .Method("ShowPurchaseDialog", &VEX_PlayerSelection::ShowPurchaseDialog)
      .Method("PurchaseWithCoins", &VEX_PlayerSelection::PurchaseWithCoins)
      .Method("ClosePopups", &VEX_PlayerSelection::ClosePopups)
      .Method("OnBackKey", &VEX_PlayerSelection::OnBackKey)
      .Method("AddCoins", &VEX_PlayerSelection::AddCoins)
      .Method("unlockcarviavideocount", &VEX_PlayerSelection::unlockcarviavideocount)
      .Method("unlockcar2", &VEX_PlayerSelection::unlockcar2)
      .Method("AddCoinsForCounter", &VEX_PlayerSelection::AddCoinsForCounter)
      .Method("showrewardedadfortry", &VEX_PlayerSelection::showrewardedadfortry)
      .Method("RewardedVideoCompleted", &VEX_PlayerSelection::RewardedVideoCompleted)
      .Method("rewardforcar2", &VEX_PlayerSelection::rewardforcar2)
      .Method("rewardforcoins500", &VEX_PlayerSelection::rewardforcoins500)
      .Method("rewardforcarunlock", &VEX_PlayerSelection::rewardforcarunlock)
      .Method("trybutton", &VEX_PlayerSelection::trybutton)
      .Method("isshowing", &VEX_PlayerSelection::isshowing);
}

void VEX_PlayerSelection::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("PreviousScene", PreviousScene);
  v("NextScene", NextScene);
  v("Selection_UI", Selection_UI);
  v("Players", Players);
  v("playerOrderList", playerOrderList);
  v("LoadingSequence", LoadingSequence);
  v("currentOrderList", currentOrderList);
  v("timerobject", timerobject);
  v("CarNameText", CarNameText);
  v("BoosterPanel", BoosterPanel);
  v("current", current);
  v("_isPlayersVideo", _isPlayersVideo);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void VEX_PlayerSelection::OnCreate() {
  platform::PreferenceStore& prefs = world().services().preferences;
  // Written only when the key is missing, so a booster chosen in an earlier run is kept.
  if (!PreferenceKeys::SelectedBooster.IsSet(prefs)) {
    PreferenceKeys::SelectedBooster.Set(prefs, kNoBooster);
  }
}

void VEX_PlayerSelection::OnEnable() {
  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    // The order is the order in which they pay.
    max->OnRewardedAdCompletedEvent.Add(this, &VEX_PlayerSelection::RewardedVideoCompleted);
    max->OnRewardedAdCompletedEvent.Add(this, &VEX_PlayerSelection::rewardforcar2);
    max->OnRewardedAdCompletedEvent.Add(this, &VEX_PlayerSelection::rewardforcoins500);
    max->OnRewardedAdCompletedEvent.Add(this, &VEX_PlayerSelection::rewardforcarunlock);
    max->OnRewardedAdCompletedEvent.Add(this, &VEX_PlayerSelection::trybutton);
    // Kept so that OnDisable unsubscribes from the very object used here.
    subscribed_ = max;
  }
  RelabelRewardCounter();
}

void VEX_PlayerSelection::OnDisable() {
  if (MaxAdsManager* max = subscribed_.Get()) {
    // Mirrors the list in OnEnable. A handler added there but not removed here would stay
    // subscribed while the screen is disabled and be added again on the next enable.
    max->OnRewardedAdCompletedEvent.Remove(this, &VEX_PlayerSelection::RewardedVideoCompleted);
    max->OnRewardedAdCompletedEvent.Remove(this, &VEX_PlayerSelection::rewardforcar2);
    max->OnRewardedAdCompletedEvent.Remove(this, &VEX_PlayerSelection::rewardforcoins500);
    max->OnRewardedAdCompletedEvent.Remove(this, &VEX_PlayerSelection::rewardforcarunlock);
    max->OnRewardedAdCompletedEvent.Remove(this, &VEX_PlayerSelection::trybutton);
  }
  subscribed_ = nullptr;
}

void VEX_PlayerSelection::OnStart() {
  world().time().SetTimeScale(1);
  if (platform::Image* bar = Selection_UI.FillBar.Get()) bar->SetFillAmount(0);
  Show(Selection_UI.LoadingScreen, false);
  InitializeGame();
  // Has to run before GetPlayerInfo draws the car, or the first picture would show the scene's own
  // counters instead of the saved ones.
  CheckSaveDataPlayers();

  // Coming from the level's new-car popup: open on the car it offered.
  MaxCallerManager* caller = MaxCallerManager::instance.Get();
  if (caller && caller->selectedcar) {
    // The request is used up here, so the next visit does not jump to the offered car again.
    caller->selectedcar = false;
    current = caller->selectedcarnumber;
    platform::Log::Info("selectedcarnumber", current);
    if (current >= 0 && current < static_cast<int>(Players.size())) {
      const std::string& name = Players[current].Name;
      // The popup gives a catalogue index, while browsing works on positions. If catalogue car 3
      // stands at position 5, `currentOrderList` becomes 5 and Next goes on to position 6. Without
      // a match the position stays as it was.
      for (int i = 0; i < static_cast<int>(playerOrderList.size()); ++i) {
        if (playerOrderList[i].Name == name) {
          currentOrderList = i;
          break;
        }
      }
      platform::Log::Info(name, "selectedcarnumber", currentOrderList);
    } else {
      platform::Log::Error("VEX_PlayerSelection: the popup's car ", current,
                           " is not in the catalogue");
      // Falls back to the first car, so GetPlayerInfo below does not work from the rejected index.
      current = 0;
    }
  }

  GetPlayerInfo();
  // The try timer's object starts hidden (so the very first timer of an install does not
  // cover the try button before anything ran); a cooldown stored as running resumes in it.
  if (GetInt(tryRunTimer_) == kCooldownRunning) Show(timerobject, true);
  // The method is given by name, so this text has to stay in step with the entry in Describe.
  Schedule("SmokeOn", kSmokeDelay);
  // The race-mode unlock has just shown a video; no interstitial straight after it.
  if (!MultiplayerUnlockerRWD::isFromRewrededVideoNext) VEX_AdsManager::ShowInterstitial();
  // Reset after the test, so the interstitial is skipped for one visit only.
  MultiplayerUnlockerRWD::isFromRewrededVideoNext = false;
  MenuAnalytics::PlayerSelectionStarted.SendTo(world().services().analytics);
  ShowSelectedBooster(0);
}

void VEX_PlayerSelection::OnFrame() {
  if (BackKey::Pressed(world())) OnBackKey();
  LevelLoading::Follow(async, Selection_UI.FillBar.Get(), Selection_UI.LoadingScreen.Get());
  ShowBalance();

  platform::GameObject* counter = VideoCounter();
  if (RewardedAdAvailable()) {
    // The range tests come first, so `Players[current]` is not read for an index outside the
    // catalogue.
    const bool currentLocked =
        current >= 0 && current < static_cast<int>(Players.size()) && Players[current].Locked;
    // This branch only switches the counter on. Hiding it is left to GetPlayerInfo, which follows
    // the car's lock, and to the branch below for when no video is ready.
    if (currentLocked && current != kSecondCar && counter) counter->SetActive(true);
    const bool secondLocked = SavedLocked(kSecondCar);
    // The two video offers exclude each other: the unlock button shows while the second car is
    // locked in the save, and the gift box takes over once it is open. A car without a save entry
    // counts as locked.
    Show(Selection_UI.UnlockCar_WatchAd, secondLocked);
    Show(Selection_UI.GiftBox, !secondLocked);
  } else {
    if (counter) counter->SetActive(false);
    Show(Selection_UI.UnlockCar_WatchAd, false);
    Show(Selection_UI.GiftBox, false);
  }
}

void VEX_PlayerSelection::InitializeGame() {
  GameStartup::InitializeGame();
}

void VEX_PlayerSelection::CheckSaveDataPlayers() {
  Players = PlayerDataHandler::CheckSaveDataPlayers(Players);
  // The catalogue's counters follow the save, as its lock flags do, so a counter lowered in
  // an earlier run goes on from where it stood.
  const std::vector<PlayerStats>* saved =
      SaveData::Instance ? SaveData::Instance->Players.get() : nullptr;
  if (!saved) return;
  // The loop ends with the shorter list, and the names must agree as well, so a save with fewer
  // cars or another order cannot give a counter to the wrong car. With 10 cars in the catalogue
  // and 8 in the save, indices 0 to 7 are compared.
  for (size_t i = 0; i < Players.size() && i < saved->size(); ++i) {
    if (Players[i].Name == (*saved)[i].Name) Players[i].VideoCount = (*saved)[i].WatchVideoCount;
  }
}

// ---------------------------------------------------------------------------------------------
// The showroom.

void VEX_PlayerSelection::GetPlayerInfo() {
  if (current < 0 || current >= static_cast<int>(Players.size())) {
    platform::Log::Error("VEX_PlayerSelection: car ", current, " is not in the catalogue of ",
                         Players.size(), " cars");
    return;
  }
  ShowCar(current);
  Selection_Elements& ui = Selection_UI;
  platform::Button* buy = ui.BuyButton.Get();
  platform::Button* coins = ui.PurchaseButtonWithCoins.Get();
  // This method runs on every redraw and adds the listeners again below. Without the removal they
  // would pile up, and one press could take the coin price several times.
  if (buy) buy->RemoveAllListeners();
  if (coins) coins->RemoveAllListeners();

  const PlayerAttributes& car = Players[current];
  Fill(ui.Speed_Bar, car.Speed);
  Fill(ui.Handling_Bar, car.Handling);
  Fill(ui.Acceleration_Bar, car.Acceleration);
  if (platform::Text* info = ui.InfoText.Get()) info->SetText(car.Info);
  if (platform::Text* name = CarNameText.Get()) name->SetText(car.Name);

  Show(ui.PurchaseDialog, false);
  ShowComponentObject(ui.PurchaseButtonWithCoins, false);
  // Showing the button at this point is provisional: the later call that also weighs the lock
  // decides whether it stays visible.
  if (car.UnlockThroughCoins && coins) {
    coins->gameObject().SetActive(true);
    if (auto* label = coins->gameObject().GetComponentInChildren<platform::Text>(true)) {
      label->SetText(std::to_string(car.CoinsPrice));
    }
  }
  if (buy) buy->onClick.Add(this, &VEX_PlayerSelection::ShowPurchaseDialog);
  if (coins) coins->onClick.Add(this, &VEX_PlayerSelection::PurchaseWithCoins);

  // One flag drives two opposite groups: the video counter, buy, try, price and lock badge belong
  // to a locked car, the play button to an open one.
  const bool locked = car.Locked;
  platform::GameObject* counter = VideoCounter();
  if (counter) counter->SetActive(locked);
  ShowComponentObject(ui.BuyButton, locked);
  ShowComponentObject(ui.TryButton, locked);
  // The coin price stays hidden for a car that cannot be bought: its button would do nothing.
  ShowComponentObject(ui.PurchaseButtonWithCoins, locked && car.UnlockThroughCoins);
  Show(ui.Lock, locked);
  ShowComponentObject(ui.PlayBtn, !locked);

  // The first two cars unlock otherwise than by a counter.
  if (current == 0 || current == kSecondCar) {
    if (counter) counter->SetActive(false);
  }
  // The arrows go by catalogue index, while Browse moves by position in `playerOrderList`. They
  // fit only if car 0 stands first in that list and `kLastDisplayedCar` last.
  if (current == 0) {
    Show(ui.PrevBtn, false);
    Show(ui.NextBtn, true);
    return;
  }
  if (platform::Text* label = ui.WatchVideoCount.Get()) {
    // The save's counter takes precedence; the catalogue's value is used only when the save has no
    // entry at this index.
    const PlayerStats* saved = SavedCar(current);
    label->SetText(std::to_string(saved ? saved->WatchVideoCount : car.VideoCount));
  }
  Show(ui.PrevBtn, true);
  Show(ui.NextBtn, current != kLastDisplayedCar);
}

void VEX_PlayerSelection::Next() {
  Browse(1);
}

void VEX_PlayerSelection::Previous() {
  Browse(-1);
}

void VEX_PlayerSelection::Browse(int step) {
  currentOrderList += step;
  const int index = CatalogueIndexAt(currentOrderList);
  // A negative index means there is no such position or no car of that name; the car on show and
  // the copies of its index below are then left alone.
  if (index < 0) return;
  current = index;
  ShowSelectedBooster(current);
  // Both copies follow the browsed car at once, even a locked one. PlayLevel writes
  // `CurrentPlayer` again, which covers a start without any browsing.
  CARID = current;
  GameManager::Instance().CurrentPlayer = current;
  GetPlayerInfo();
  Schedule("SmokeOn", kSmokeDelay);
}

// Translates a browsing position into a catalogue index by name: if position 2 names the car at
// catalogue index 4, the result is 4. Names must match exactly, and of two equal names the first
// catalogue entry wins. Both a bad position and an unknown name give -1.
int VEX_PlayerSelection::CatalogueIndexAt(int position) const {
  if (position < 0 || position >= static_cast<int>(playerOrderList.size())) return -1;
  const std::string& name = playerOrderList[position].Name;
  for (int i = 0; i < static_cast<int>(Players.size()); ++i) {
    if (Players[i].Name == name) return i;
  }
  return -1;
}

void VEX_PlayerSelection::ShowCar(int index) {
  for (int i = 0; i < static_cast<int>(Players.size()); ++i)
    Show(Players[i].PlayerObject, i == index);
}

void VEX_PlayerSelection::boosterindex(int index) {
  if (current >= 0 && current < static_cast<int>(Players.size())) {
    const auto& boosters = Players[current].boosters;
    // The car's boosters are hidden before the chosen one is shown, so two do not appear together.
    // `kNoBooster` serves both as the limit of this loop and as the value for no choice.
    for (int i = 0; i < kNoBooster && i < static_cast<int>(boosters.size()); ++i) {
      Show(boosters[i], false);
    }
    if (index >= 0 && index < static_cast<int>(boosters.size())) {
      Show(boosters[index], true);
    } else if (index != kNoBooster) {
      platform::Log::Error("VEX_PlayerSelection: car ", current, " has no booster ", index);
    }
  }
  // Passing `kNoBooster` hides the visuals but leaves the stored choice alone.
  if (index != kNoBooster) SetInt(PreferenceKeys::SelectedBooster, index);
}

void VEX_PlayerSelection::ShowSelectedBooster(int car) {
  CarboostHandler* showcase = CarboostHandler::instance.Get();
  if (!showcase) return;
  // The booster is read from the preferences and not passed in, so a choice stored by boosterindex
  // carries over to the cars browsed to afterwards.
  const int booster = GetInt(PreferenceKeys::SelectedBooster);
  if (platform::GameObject* visual = showcase->BoosterVisual(car, booster)) visual->SetActive(true);
}

void VEX_PlayerSelection::SmokeOn() {
  platform::GameObject* smoke = Selection_UI.SmokeParticle.Get();
  if (!smoke) return;
  if (auto* particles = smoke->GetComponentInChildren<platform::ParticleSystem>(true)) {
    particles->Play();
  }
}

// ---------------------------------------------------------------------------------------------
// Buying.

void VEX_PlayerSelection::ShowPurchaseDialog() {
  Show(Selection_UI.PurchaseDialog, true);
}

void VEX_PlayerSelection::PurchaseWithCoins() {
  // Without a save record there are no coins to take, so the press has no effect.
  if (current < 0 || current >= static_cast<int>(Players.size()) || !SaveData::Instance) return;
  PlayerAttributes& car = Players[current];
  if (!car.UnlockThroughCoins) return;
  SaveData& save = *SaveData::Instance;
  // A balance equal to the price is enough: at a price of 500, 500 coins buy the car and leave 0,
  // while 499 lead to the store panel.
  if (save.Coins < car.CoinsPrice) {
    Show(Selection_UI.PurchaseDialog, false);
    Show(Selection_UI.storePanel, true);
    return;
  }
  if (platform::AudioSource* audio = Selection_UI.audio.Get()) {
    audio->PlayOneShot(Selection_UI.partypopper.Get());
  }
  for (const auto& particle : Selection_UI.UnlockParticle) {
    if (platform::ParticleSystem* p = particle.Get()) {
      p->gameObject().SetActive(true);
      p->Play();
    }
  }
  // Payment and unlock are both made before the save is written; saving between them could store
  // the payment without the car.
  save.Coins -= car.CoinsPrice;
  UnlockCar(current);
  VEX_SaveLoad::SaveProgress();
  // Comes after UnlockCar because it reads the catalogue's lock flag: it swaps the buying buttons
  // for the play button and closes the purchase dialog.
  GetPlayerInfo();
}

void VEX_PlayerSelection::ClosePopups() {
  Show(Selection_UI.PurchaseDialog, false);
  Show(Selection_UI.storePanel, false);
  Show(Selection_UI.Congratulation, false);
}

// Each press undoes one layer: the popups together, then the booster panel, and only with nothing
// open does it leave the screen. An unset reference counts as closed.
void VEX_PlayerSelection::OnBackKey() {
  auto open = [](const platform::Ref<platform::GameObject>& object) {
    return object && object->activeSelf();
  };
  if (async || open(Selection_UI.LoadingScreen)) return;  // already on the way out
  if (VEX_StoreManager::Open) return;                     // the store closes itself
  // The popups lie over the booster panel: they close first.
  if (open(Selection_UI.PurchaseDialog) || open(Selection_UI.storePanel) ||
      open(Selection_UI.Congratulation)) {
    ClosePopups();
  } else if (open(BoosterPanel)) {
    Show(BoosterPanel, false);
  } else {
    BackBtn();
  }
}

// ---------------------------------------------------------------------------------------------
// Moving on.

void VEX_PlayerSelection::PlayLevel() {
  GameManager& game = GameManager::Instance();
  game.SessionStatus = 1;
  game.CurrentPlayer = current;
  // Raised before the routine starts, since an ad may come before the load. OnBackKey also takes a
  // visible overlay as a sign of leaving, so the back key does nothing in the meantime.
  Show(Selection_UI.LoadingScreen, true);
  StartRoutine(LevelStart());
  MenuAnalytics::PlayerSelectionEnded.SendTo(world().services().analytics);
}

// Only this screen's settings are filled in here; the sequence itself is the shared
// LevelLoading::LevelStart. The ad callback captures nothing, so it remains valid when it is
// called later.
platform::Routine VEX_PlayerSelection::LevelStart() {
  LevelLoading::Steps steps;
  steps.LoadingSequence = LoadingSequence;
  steps.adWait = kAdWait;
  steps.showAds = [] { VEX_AdsManager::ShowInterstitial(); };
  steps.overlay = Selection_UI.LoadingScreen;
  return LevelLoading::LevelStart(world(), NextScene, std::move(steps), async);
}

void VEX_PlayerSelection::BackBtn() {
  const std::string_view name = SceneName(PreviousScene);
  if (name.empty()) {
    platform::Log::Error("VEX_PlayerSelection: PreviousScene ", static_cast<int>(PreviousScene),
                         " is not a scene of the table");
    return;
  }
  // No overlay is raised on this way out. A set `async` is enough to make OnBackKey ignore further
  // presses.
  async = world().LoadSceneAsync(name);
}

void VEX_PlayerSelection::isshowing() {
  if (maxAppOpen* appOpen = maxAppOpen::Instance.Get()) appOpen->isshowingad = true;
}

// ---------------------------------------------------------------------------------------------
// Helpers.

PlayerStats* VEX_PlayerSelection::SavedCar(int index) const {
  if (!SaveData::Instance || index < 0) return nullptr;
  std::vector<PlayerStats>& saved = *SaveData::Instance->Players;
  return index < static_cast<int>(saved.size()) ? &saved[index] : nullptr;
}

// A missing entry counts as locked, so a car unknown to the save does not pass for an owned one.
bool VEX_PlayerSelection::SavedLocked(int index) const {
  const PlayerStats* saved = SavedCar(index);
  return !saved || saved->Lock;
}

// Changes both copies of the lock: the save's for later runs and the catalogue's for the next
// redraw. It neither writes the save nor redraws, so the caller has to do both, as
// PurchaseWithCoins does.
void VEX_PlayerSelection::UnlockCar(int index) {
  if (PlayerStats* saved = SavedCar(index)) saved->Lock = false;
  if (index >= 0 && index < static_cast<int>(Players.size())) Players[index].Locked = false;
}

void VEX_PlayerSelection::ShowBalance() {
  balance_.Show(Selection_UI.TotalAmount.Get());
}

void VEX_PlayerSelection::RelabelRewardCounter() {
  if (platform::Text* label = Selection_UI.RewardCounter.Get()) {
    label->SetText(RewardCounterLabel(GetInt(PreferenceKeys::RewardCounter)));
  }
}

// The counter is reached as the parent of its text, so switching it takes the label and its
// siblings along. Moving the label under another parent in the scene would make these calls switch
// that object instead. Without a label or a parent the result is null, which callers must test.
platform::GameObject* VEX_PlayerSelection::VideoCounter() const {
  platform::Text* label = Selection_UI.WatchVideoCount.Get();
  if (!label) return nullptr;
  platform::Transform* parent = label->gameObject().transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

int VEX_PlayerSelection::GetInt(const PreferenceKeys::Key<int>& key) const {
  return key.Get(world().services().preferences);
}

void VEX_PlayerSelection::SetInt(const PreferenceKeys::Key<int>& key, int value) {
  key.Set(world().services().preferences, value);
}
