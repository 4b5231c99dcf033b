// VEX_LevelSelection: start, the level buttons and their lock state, the mode buttons, and the
// moves on to a level, free mode, the endless mode and back.
#include "menus/VEX_LevelSelection.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"
#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "persistence/BackKey.h"
#include "persistence/GameStartup.h"
#include "persistence/LevelLoading.h"
#include "persistence/MenuAnalytics.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Runs the level-selection screen: it turns the panel's buttons into an ordered grid, opens levels
// and modes from the saved counters, and starts the chosen scene. OnStart caches the buttons
// before ModeSelection stores the mode and has LevelsInit lay out the grid. A level button goes
// through PlayLevel and the LevelStart routine, while DeathRaceMode and BackBtn start their load
// directly. These loads share async, which OnFrame follows, and an active LoadingScreen marks one
// as under way.
STUNT_REGISTER_COMPONENT(VEX_LevelSelection, "VEX_LevelSelection")

namespace {

// A mode button opens once any counter passes its mark: career, mega ramp, multiplayer.
struct ModeRule {
  int easy, time, multiplayer;
};
// A mark must be passed, not just reached: Mode2 stays shut at 5, 5 and 2, and opens at EasyLevel
// 6, TimeLevel 6 or MultiplayerLevel 3.
constexpr ModeRule kMode2{5, 5, 2};
constexpr ModeRule kMode3{10, 10, 4};
// The marks rise from rule to rule in every column, so a player who has earned this mode has
// earned the two before it as well.
constexpr ModeRule kMode4{20, 20, 6};

void Show(const platform::Ref<platform::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

/// The child at `index`, or null.
platform::GameObject* Child(platform::GameObject& object, int index) {
  const auto& children = object.transform().children();
  // A button authored without the expected child gets null here, and the callers then skip the
  // badge.
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[index]->gameObject();
}

bool Earned(const SaveData& save, const ModeRule& rule) {
  return save.EasyLevel > rule.easy || save.TimeLevel > rule.time ||
         save.MultiplayerLevel > rule.multiplayer;
}

/// Opens a mode button: interactive, lock badge hidden. Unearned buttons keep their
/// authored state.
void OpenMode(const platform::Ref<platform::GameObject>& mode) {
  platform::GameObject* object = mode.Get();
  if (!object) return;
  if (auto* button = object->GetComponent<platform::Button>()) button->interactable = true;
  if (platform::GameObject* badge = Child(*object, VEX_LevelSelection::kModeLockChild)) {
    badge->SetActive(false);
  }
}

/// The level number a button's object name holds.
bool LevelNumber(const std::string& name, int& out) {
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, out);
  // The whole name has to be the number: "12" gives 12, while "12a" stops short of the end and
  // "Level 3" or an empty name does not parse. A number too large for int is refused too.
  return ec == std::errc() && ptr == end && !name.empty();
}

}  // namespace

void VEX_LevelSelection::Describe(platform::TypeBuilder<VEX_LevelSelection>& t) {
  t.Method("InitializeGame", &VEX_LevelSelection::InitializeGame)
      .Method("CacheButtons", &VEX_LevelSelection::CacheButtons)
      .Method("ModeUnlock", &VEX_LevelSelection::ModeUnlock)
      .Method("ModeSelection", &VEX_LevelSelection::ModeSelection)
      .Method("LevelsInit", &VEX_LevelSelection::LevelsInit)
      .Method("PlayLevel", &VEX_LevelSelection::PlayLevel)
      .Method("LevelStart", &VEX_LevelSelection::LevelStart)
      .Method("FreeMode", &VEX_LevelSelection::FreeMode)
      .Method("DeathRaceMode", &VEX_LevelSelection::DeathRaceMode)
      .Method("EnvironmentSelection", &VEX_LevelSelection::EnvironmentSelection)
      .Method("BackBtn", &VEX_LevelSelection::BackBtn)
      .Method("ShowAds", &VEX_LevelSelection::ShowAds)
      .Method("isshowing", &VEX_LevelSelection::isshowing);
}

void VEX_LevelSelection::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("PreviousScene", PreviousScene);
  v("NextScene", NextScene);
  v("Locked", Locked);
  v("PlayableLevels", PlayableLevels);
  v("LoadingScreen", LoadingScreen);
  v("LevelsPanel", LevelsPanel);
  v("FillBar", FillBar);
  v("TotalAmount", TotalAmount);
  v("ButtonClick", ButtonClick);
  v("enginestart", enginestart);
  v("Bg_Sound", Bg_Sound);
  v("Mode2", Mode2);
  v("Mode3", Mode3);
  v("Mode4", Mode4);
  v("LoadingSequence", LoadingSequence);
  v("ModeTitle", ModeTitle);
  v("EnvironmentMarks", EnvironmentMarks);
}

// The order matters: the buttons must be cached before ModeSelection, because LevelsInit works on
// LevelButtons and an empty list would leave the grid as authored.
void VEX_LevelSelection::OnStart() {
  if (platform::Image* bar = FillBar.Get()) bar->SetFillAmount(0);
  world().time().SetTimeScale(1);
  Show(LoadingScreen, false);
  InitializeGame();
  CacheButtons();
  ModeUnlock();
  // The grid opens on the mode chosen last, so it never shows another mode's progress. Free
  // mode and the endless mode have no grid of their own: after them it is the career's.
  const int mode = SaveData::LiveModeNo();
  // This also writes the mode back: arriving with ModeNo 3 or 4 stores 1, so the saved mode and
  // the grid shown agree.
  ModeSelection(mode == kMegaRamp || mode == kMultiplayer ? mode : kCareer);
  ShowEnvironment();
  ShowAds();
  MenuAnalytics::LevelSelectionStarted.SendTo(world().services().analytics);
}

void VEX_LevelSelection::OnFrame() {
  // The back key leaves at once, unless a level or a scene is already on its way.
  const platform::GameObject* loading = LoadingScreen.Get();
  // Tests the overlay instead of async, because PlayLevel shows the overlay at once while its
  // routine may start the load later.
  if (BackKey::Pressed(world()) && !(loading && loading->activeSelf())) {
    const std::string_view name = SceneName(PreviousScene);
    if (!name.empty()) world().LoadScene(name);
  }
  // Called on every frame, including those before a load has begun.
  LevelLoading::Follow(async, FillBar.Get(), LoadingScreen.Get());
  ShowBalance();
}

void VEX_LevelSelection::InitializeGame() {
  GameStartup::InitializeGame();
}

// ---------------------------------------------------------------------------------------------
// Buttons.

void VEX_LevelSelection::CacheButtons() {
  // Emptying the list first lets the method run again without listing a button twice.
  LevelButtons.clear();
  platform::GameObject* panel = LevelsPanel.Get();
  if (!panel) {
    platform::Log::Error("VEX_LevelSelection: LevelsPanel is not assigned");
    return;
  }
  std::vector<std::pair<int, platform::Button*>> numbered;
  for (platform::Button* button : panel->GetComponentsInChildren<platform::Button>()) {
    int number = 0;
    if (!LevelNumber(button->gameObject().name(), number)) {
      platform::Log::Error("VEX_LevelSelection: level button ", button->gameObject().path(),
                           " is not named by a level number");
      // A button with an unreadable name is left out of the list, so it keeps its authored
      // listeners and state.
      continue;
    }
    numbered.emplace_back(number, button);
  }
  // The numbers only set the order. Equal ones stay in the order they were found.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < numbered.size(); ++i) {
    platform::Button* button = numbered[i].second;
    // Clears earlier listeners, so caching again does not make one click start the level twice.
    button->RemoveAllListeners();
    // The level comes from the position, not the name: buttons named 1, 2 and 4 start levels 1, 2
    // and 3. This keeps index i of LevelButtons equal to level i + 1, which LevelsInit relies on.
    const int level = static_cast<int>(i) + 1;
    // The level is captured by value, since the loop variable is gone by the time of the click.
    button->onClick.Add(this, std::function<void()>([this, level] { PlayLevel(level); }));
    button->onClick.Add(this, std::function<void()>([this] {
                          if (platform::AudioSource* click = ButtonClick.Get()) click->Play();
                        }));
    LevelButtons.emplace_back(button);
  }
}

// Only opens modes and closes none, so without save data the buttons stay as authored.
void VEX_LevelSelection::ModeUnlock() {
  if (!SaveData::Instance) return;
  const SaveData& save = *SaveData::Instance;
  if (Earned(save, kMode2)) OpenMode(Mode2);
  if (Earned(save, kMode3)) OpenMode(Mode3);
  if (Earned(save, kMode4)) OpenMode(Mode4);
}

void VEX_LevelSelection::ModeSelection(int mode_Nbr) {
  // The mode has to be stored before LevelsInit runs, because that reads ModeNo from the save and
  // not this argument.
  if (SaveData::Instance) SaveData::Instance->ModeNo = mode_Nbr;
  GameManager::Instance().onFreeMode = false;
  Save();
  // A number other than these three leaves NextScene and the title unchanged.
  if (mode_Nbr == kCareer) NextScene = Scenes::CarrerLevel;
  if (mode_Nbr == kMegaRamp) NextScene = Scenes::MegaRampLevel;
  if (mode_Nbr == kMultiplayer) NextScene = Scenes::MultiPlayerLevel;
  if (platform::Text* title = ModeTitle.Get()) {
    if (mode_Nbr == kCareer) title->SetText("CAREER");
    if (mode_Nbr == kMegaRamp) title->SetText("MEGA RAMP");
    if (mode_Nbr == kMultiplayer) title->SetText("MULTIPLAYER RACE");
  }
  LevelsInit();
}

// Sets the button and its lock badge as opposites, so a level that can be pressed does not show a
// lock. It leaves the button's own visibility alone.
void VEX_LevelSelection::SetLevelOpen(size_t i, bool open) {
  platform::Button* button = LevelButtons[i].Get();
  if (!button) return;
  button->interactable = open;
  if (platform::GameObject* badge = Child(button->gameObject(), kLevelLockChild)) {
    badge->SetActive(!open);
  }
}

void VEX_LevelSelection::LevelsInit() {
  // Every layout starts from the whole grid: one mode's hidden levels are another's.
  for (const auto& button : LevelButtons) {
    if (platform::Button* b = button.Get()) b->gameObject().SetActive(true);
  }
  // Negative values become 0 before the cast; as a size_t, -1 would turn into a huge count and
  // open everything.
  const size_t playable = static_cast<size_t>(std::max(PlayableLevels, 0));
  if (!Locked) {
    // With locking off, saved progress is ignored: the first PlayableLevels buttons open and the
    // whole grid stays visible in every mode.
    for (size_t i = 0; i < LevelButtons.size(); ++i) SetLevelOpen(i, i < playable);
    return;
  }
  // Closing everything first means that the early returns below, for a missing save or a mode
  // without a grid, leave all levels locked.
  for (size_t i = 0; i < LevelButtons.size(); ++i) SetLevelOpen(i, false);
  if (!SaveData::Instance) return;
  const SaveData& save = *SaveData::Instance;
  int counter = 0;
  // Career keeps this default and shows all buttons; the other two modes cut the grid down to
  // their own length.
  size_t shown = LevelButtons.size();
  switch (save.ModeNo) {
    case kCareer:
      counter = save.EasyLevel;
      break;
    case kMegaRamp:
      counter = save.TimeLevel;
      shown = kMegaRampLevels;
      break;
    case kMultiplayer:
      counter = save.MultiplayerLevel;
      shown = kMultiplayerLevels;
      break;
    default:
      return;
  }
  // Does nothing when the grid has no more buttons than the mode shows.
  for (size_t i = shown; i < LevelButtons.size(); ++i) {
    if (platform::Button* b = LevelButtons[i].Get()) b->gameObject().SetActive(false);
  }
  // The counter is the number of open levels, capped by PlayableLevels: a counter of 7 with 5
  // playable opens levels 1 to 5, and a counter of 0 opens none.
  const size_t open = std::min(static_cast<size_t>(std::max(counter, 0)), playable);
  for (size_t i = 0; i < LevelButtons.size() && i < open; ++i) SetLevelOpen(i, true);
}

// ---------------------------------------------------------------------------------------------
// Moving on.

void VEX_LevelSelection::PlayLevel(int level) {
  // Level and session are recorded before the routine starts, so they are in place whenever the
  // new scene loads.
  GameManager& game = GameManager::Instance();
  game.CurrentLevel = level;
  game.SessionStatus = 1;
  // Showing the overlay first also shuts off the back key in OnFrame, so the player cannot leave
  // while the level is on its way.
  Show(LoadingScreen, true);
  StartRoutine(LevelStart());
  MenuAnalytics::LevelSelectionEnd.SendTo(world().services().analytics);
}

// Collects the screen's own steps and leaves their sequence to LevelLoading. The lambdas hold
// this, so the component has to stay alive while the routine can still call them; async is handed
// over so that OnFrame can follow the load.
platform::Routine VEX_LevelSelection::LevelStart() {
  LevelLoading::Steps steps;
  steps.LoadingSequence = LoadingSequence;
  steps.adWait = 0;
  steps.beforeLoading = [this] {
    if (platform::AudioSource* engine = enginestart.Get()) engine->SetEnabled(true);
  };
  steps.showAds = [this] { ShowAds(); };
  steps.overlay = LoadingScreen;
  return LevelLoading::LevelStart(world(), NextScene, std::move(steps), async);
}

void VEX_LevelSelection::FreeMode() {
  if (SaveData::Instance) SaveData::Instance->ModeNo = kFreeMode;
  // Free mode shares the career scene, so the saved ModeNo is what tells the two apart. NextScene
  // must be set before PlayLevel, whose routine takes the scene from it.
  NextScene = Scenes::CarrerLevel;
  GameManager::Instance().onFreeMode = false;
  Save();
  PlayLevel(1);
}

// Goes around PlayLevel, so CurrentLevel and SessionStatus keep their earlier values, and the
// overlay, engine sound and load all start within this one call.
void VEX_LevelSelection::DeathRaceMode() {
  if (SaveData::Instance) SaveData::Instance->ModeNo = kDeathRace;
  GameManager::Instance().onFreeMode = false;
  Save();
  Show(LoadingScreen, true);
  if (platform::AudioSource* engine = enginestart.Get()) engine->SetEnabled(true);
  if (platform::AudioSource* music = Bg_Sound.Get()) music->SetEnabled(false);
  // LoadingSequence decides here whether an interstitial is requested before the load begins.
  if (LoadingSequence) ShowAds();
  async = LevelLoading::Start(world(), SceneNames::EndlessMode, LoadingScreen.Get());
  MenuAnalytics::LevelSelectionEnd.SendTo(world().services().analytics);
}

void VEX_LevelSelection::EnvironmentSelection(int Env_Nbr) {
  // The choice goes into GameManager only and is not saved here, so it lasts until the process
  // state is reset.
  GameManager::Instance().CurrentEnvironment = Env_Nbr;
  ShowEnvironment();
}

void VEX_LevelSelection::ShowEnvironment() {
  const int chosen = GameManager::Instance().CurrentEnvironment;
  for (size_t i = 0; i < EnvironmentMarks.size(); ++i) {
    // Environments count from 1 and marks from 0, so environment 2 lights the mark at index 1. A
    // number outside the list turns all marks off.
    Show(EnvironmentMarks[i], static_cast<int>(i) + 1 == chosen);
  }
}

void VEX_LevelSelection::BackBtn() {
  Show(LoadingScreen, true);
  const std::string_view name = SceneName(PreviousScene);
  if (name.empty()) {
    platform::Log::Error("VEX_LevelSelection: PreviousScene ", static_cast<int>(PreviousScene),
                         " is not a scene of the table");
    // The overlay has to come down again on this path; left active, it would cover the screen and
    // keep the back key disabled.
    Show(LoadingScreen, false);
    return;
  }
  async = LevelLoading::Start(world(), name, LoadingScreen.Get());
}

void VEX_LevelSelection::ShowAds() {
  VEX_AdsManager::ShowInterstitial();
}

// Returns nothing despite its name: it raises the flag on the app-open ad object, if there is one.
void VEX_LevelSelection::isshowing() {
  if (maxAppOpen* appOpen = maxAppOpen::Instance.Get()) appOpen->isshowingad = true;
}

// ---------------------------------------------------------------------------------------------
// Helpers.

void VEX_LevelSelection::ShowBalance() {
  balance_.Show(TotalAmount.Get());
}

void VEX_LevelSelection::Save() {
  // Writes only when a save exists. Callers change ModeNo first, so the new mode is part of what
  // is written.
  if (SaveData::Instance) VEX_SaveLoad::SaveProgress();
}
