// GameplayController: spawn, the Features cycle, the per-frame steps, the end of a run, the
// revive and the navigation of the endless mode.
#include "endless/GameplayController.h"

#include "endless/HR_TrafficPooling.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "ads/MaxAdsManager.h"
#include "ads/VEX_AdsManager.h"
#include "ads/maxAppOpen.h"
#include "course/BarrelRoller.h"
#include "course/LoadOnTruck.h"
#include "endless/PlayerControl.h"
#include "endless/PlayerFx.h"
#include "game/GameManager.h"
#include "persistence/GameStartup.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/AudioListener.h"
#include "platform/fx/TweenAnimation.h"
#include "platform/fx/WeaponLauncher.h"
#include "platform/services/Services.h"

// Runs the endless mode from spawning the car to failure, revive and leaving the scene. OnCreate
// spawns the car and builds the pools, OnStart resets the shared state, and GameStart sets the
// distance origin and starts the Features cycle. OnFrame then drives timers, fuel, distance,
// flight and labels until GameManager's state becomes END. Failed and PetrolFailed both lead to
// OnLevelFailed, which offers a revive or shows the fail screen; RevivePlayer sets the state back
// to PLAYING, so the frame steps resume.
STUNT_REGISTER_COMPONENT(GameplayController, "GameplayController")

platform::Ref<GameplayController> GameplayController::Instance;

namespace {
// OnCreate only fills an empty Instance, so a value left over would keep a later controller from
// taking the place; this callback clears it.
const bool g_gameplayControllerRegistered = platform::ProcessStatics::Register(
    "GameplayController", [] { GameplayController::Instance = nullptr; });

constexpr float kFlightRise = 7;
constexpr float kFuelWarning = 0.5f;
constexpr float kLandingTimeScale = 0.5f;
constexpr float kLandingSlowMotion = 0.2f;
constexpr float kRewardShown = 0.5f;
const platform::Vector3 kGaugeRestScale{0.3f, 0.3f, 1};

void Show(const platform::Ref<platform::GameObject>& object, bool on) {
  // Accepts an empty reference and skips an object already in the wanted state, so per-frame
  // callers do not call SetActive again and again.
  if (object && object->activeSelf() != on) object->SetActive(on);
}

void SetFill(const platform::Ref<platform::Image>& gauge, float fill) {
  if (gauge) gauge->SetFillAmount(fill);
}

/// Tenths of a value, halves to even; "86.4", or "86" for a whole value.
std::string OneDecimal(long tenths) {
  // 864 gives "86.4" and 860 gives "86". For -5 the division yields 0 and loses the sign, so the
  // last step adds it back: "-0.5".
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "." + std::to_string(std::labs(tenths % 10));
  if (tenths < 0 && tenths > -10) out = "-" + out;
  return out;
}
}  // namespace

void GameplayController::Describe(platform::TypeBuilder<GameplayController>& t) {
  // Features, OnLevelFailed, TimeScaleDelay and DelayReward are started by these strings further
  // down, so a renamed entry has to change at its caller too.
  t.Method("GameStart", &GameplayController::GameStart)
      .Method("Fire_Down", &GameplayController::Fire_Down)
      .Method("Fire_Up", &GameplayController::Fire_Up)
      .Method("PauseGame", &GameplayController::PauseGame)
      .Method("ResumeGame", &GameplayController::ResumeGame)
      .Method("RetryLevel", &GameplayController::RetryLevel)
      .Method("MainMenu", &GameplayController::MainMenu)
      .Method("ReviveWithCoins", &GameplayController::ReviveWithCoins)
      .Method("RewardWatchVideo", &GameplayController::RewardWatchVideo)
      .Method("isshowing", &GameplayController::isshowing)
      .Method("AddBoosterLifeTime", &GameplayController::AddBoosterLifeTime)
      .Method("AddMagnetLifeTime", &GameplayController::AddMagnetLifeTime)
      .Method("LoadTruck", &GameplayController::LoadTruck)
      .Method("CarAfterJumpEffects", &GameplayController::CarAfterJumpEffects)
      .Method("Failed", &GameplayController::Failed)
      .Method("PetrolFailed", &GameplayController::PetrolFailed)
      .Method("EndlessReward", &GameplayController::EndlessReward)
      .Method("UpdateCoins", &GameplayController::UpdateCoins)
      .Method("RevivePlayer", &GameplayController::RevivePlayer)
      .Method("OnFly", &GameplayController::OnFly)
      .Method("RewardedVideoCompleted", &GameplayController::RewardedVideoCompleted)
      .Method("TimeScaleDelay", &GameplayController::TimeScaleDelay)
      .Method("DelayReward", &GameplayController::DelayReward)
      .Method("AudioListenerDelay", &GameplayController::AudioListenerDelay)
      .Method("Features", &GameplayController::Features)
      .Method("OnLevelFailed", &GameplayController::OnLevelFailed);
}

void GameplayController::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("players", players);
  v("spawnPoint", spawnPoint);
  v("LevelFailed", LevelFailed);
  v("RevivePanel", RevivePanel);
  v("ReviveWdCoinsText", ReviveWdCoinsText);
  v("StatusImg", StatusImg);
  v("PetrolEnd", PetrolEnd);
  v("Crash", Crash);
  v("GlassCrackImg", GlassCrackImg);
  v("LoadingScreen", LoadingScreen);
  v("totalCoinsText", totalCoinsText);
  v("totalDistanceCoveredText", totalDistanceCoveredText);
  v("playerSpeedText", playerSpeedText);
  v("HitCount", HitCount);
  v("boosterLifeFillbar", boosterLifeFillbar);
  v("magnetLifeFillbar", magnetLifeFillbar);
  v("FlyingLifeFillbar", FlyingLifeFillbar);
  v("PetrolFiller", PetrolFiller);
  v("FlyingFillbar", FlyingFillbar);
  v("GlassBreakSound", GlassBreakSound);
  v("LevelFailFX", LevelFailFX);
  v("JumpHit", JumpHit);
  v("audioSource", audioSource);
  v("FlyingCoinsSpawner", FlyingCoinsSpawner);
  v("TrafficSpawner", TrafficSpawner);
  v("RampTruckSpawner", RampTruckSpawner);
  v("LifterTruckSpawner", LifterTruckSpawner);
  v("PickUpSpawner", PickUpSpawner);
  v("WatchVideos", WatchVideos);
  v("Reward", Reward);
  v("PauseMenu", PauseMenu);
  v("FlyingTotelTime", FlyingTotelTime);
  v("LoaderTruckTotelTime", LoaderTruckTotelTime);
  v.Runtime("player", player);
  v.Runtime("boosterLifeTime", boosterLifeTime);
  v.Runtime("maxBoosterLifeTime", maxBoosterLifeTime);
  v.Runtime("magnetLifeTime", magnetLifeTime);
  v.Runtime("maxMagnetLifeTime", maxMagnetLifeTime);
  v.Runtime("boltsCollected", boltsCollected);
  v.Runtime("totalDistanceCovered", totalDistanceCovered);
  v.Runtime("Jump", Jump);
  v.Runtime("_isFly", _isFly);
  v.Runtime("_isGameStart", _isGameStart);
  v.Runtime("_LifterTruck", _LifterTruck);
  v.Runtime("GameplayTime", GameplayTime);
  v.Runtime("_flyingcurrentTime", _flyingcurrentTime);
  v.Runtime("videoAvailable", videoAvailable);
  v.Runtime("CoinsCOunt", CoinsCOunt);
  v.Runtime("_gameplaytimer", _gameplaytimer);
  v.Runtime("hit", hit);
  v.Runtime("price", price);
  v.Runtime("CurrentRewardType", CurrentRewardType);
}

// ---------------------------------------------------------------------------------------------
// Start.

void GameplayController::OnCreate() {
  // The first controller keeps the place; a second one does not replace it.
  if (!Instance) Instance = this;
  SpawnPlayer();
  BuildPools();
}

void GameplayController::BuildPools() {
  // Each listed spawner's pool is built at creation; a spawner that is not set or has no pool is
  // passed over.
  for (const auto* spawner : {&TrafficSpawner, &RampTruckSpawner, &LifterTruckSpawner}) {
    if (platform::GameObject* object = spawner->Get()) {
      if (auto* pool = object->GetComponent<HR_TrafficPooling>()) pool->BuildTraffic();
    }
  }
}

void GameplayController::SpawnPlayer() {
  const int index = GameManager::Instance().CurrentPlayer;
  // One index selects both the car and its spawn point, so the two lists must be in the same
  // order. If either entry is missing, no car is spawned and CachePlayer can still find one by its
  // tag.
  platform::Log::Info("playervALUE", index);
  const auto at = static_cast<size_t>(index);
  if (index < 0 || at >= players.size() || at >= spawnPoint.size() || !players[at] ||
      !spawnPoint[at]) {
    platform::Log::Error("GameplayController: no car or spawn point for car ", index, " !");
    return;
  }
  const platform::Transform& pose = spawnPoint[at]->transform();
  platform::GameObject* car =
      world().Instantiate(*players[at].Get(), pose.position(), pose.rotation());
  player = car;
  playerRb = car ? car->GetComponent<platform::RigidBody>() : nullptr;
}

void GameplayController::OnStart() {
  world().time().SetTargetFrameRate(60);
  GameManager& gm = GameManager::Instance();
  gm.GameStatus.clear();
  gm.Crash = false;
  gm.currentGameState = GameState::PLAYING;
  // PauseGame sets the time scale to 0 and pauses the listener, and RetryLevel reloads without
  // undoing either, so a new run sets both back here.
  world().time().SetTimeScale(1);
  platform::AudioListener::SetPause(false);
  if (!gm.Initialized) GameStartup::InitializeGame();
  CachePlayer();
  Analytics("endless_mode", "endless_modestart", "started");
}

void GameplayController::OnEnable() {
  if (MaxAdsManager* max = MaxAdsManager::Instance.Get()) {
    max->OnRewardedAdCompletedEvent.Add(this, &GameplayController::RewardedVideoCompleted);
    // Remembered so that OnDisable unsubscribes from this same manager, even if
    // MaxAdsManager::Instance has changed by then.
    subscribedTo_ = max;
  }
}

void GameplayController::OnDisable() {
  if (MaxAdsManager* max = subscribedTo_.Get()) {
    max->OnRewardedAdCompletedEvent.Remove(this, &GameplayController::RewardedVideoCompleted);
  }
  subscribedTo_ = nullptr;
}

void GameplayController::CachePlayer() {
  // The body is looked up together with the car, so both belong to the same object; a car already
  // held is kept.
  if (!player) {
    player = world().FindWithTag("Player");
    playerRb = player ? player->GetComponent<platform::RigidBody>() : nullptr;
  }
}

PlayerControl* GameplayController::Control() const {
  return player ? player->GetComponent<PlayerControl>() : nullptr;
}

PlayerFx* GameplayController::Fx() const {
  return player ? player->GetComponent<PlayerFx>() : nullptr;
}

void GameplayController::Analytics(const char* name, const char* parameter,
                                   const char* value) const {
  world().services().analytics.LogEvent(name, parameter, value);
}

void GameplayController::GameStart() {
  _isGameStart = true;
  CachePlayer();
  // DistanceStep measures from this point, so it has to be set once the car exists and before
  // distance is counted.
  if (player) _PlayerInitialPosition = player->transform().position();
  StartRoutine("Features");
}

// One cycle lasts 130 s: ramp trucks run from 40 to 50 s, lifter trucks from 60 to 70 s, and the
// video offer may appear at 110 s. It then starts itself again, which hides the offer and both
// truck spawners.
platform::Routine GameplayController::Features() {
  Show(TrafficSpawner, true);
  Show(PickUpSpawner, true);
  Show(WatchVideos, false);
  Show(LifterTruckSpawner, false);
  Show(RampTruckSpawner, false);
  co_await platform::Seconds(40);
  Show(RampTruckSpawner, true);
  co_await platform::Seconds(10);
  Show(RampTruckSpawner, false);
  co_await platform::Seconds(10);
  Show(LifterTruckSpawner, true);
  co_await platform::Seconds(10);
  Show(LifterTruckSpawner, false);
  co_await platform::Seconds(40);
  // OnFrame hides the offer again on any frame in which no rewarded video is ready.
  if (videoAvailable) Show(WatchVideos, true);
  co_await platform::Seconds(20);
  StartRoutine("Features");
}

// ---------------------------------------------------------------------------------------------
// Every frame.

bool GameplayController::RewardedVideoReady() const {
  const MaxAdsManager* max = MaxAdsManager::Instance.Get();
  return max && max->IsRewardedAdAvailable();
}

void GameplayController::OnFrame() {
  // Read before the END test, because BackKey also serves the fail screen.
  if (world().input().GetKeyDown(platform::Key::Escape)) BackKey();
  GameManager& gm = GameManager::Instance();
  if (gm.currentGameState == GameState::END) return;
  FireKeys(world().input());
  const float dt = world().time().deltaTime();
  // The label is rebuilt only when the number differs from the one last shown; the coin, speed and
  // distance labels follow the same rule.
  if (HitCount && hit != shownHits_) {
    shownHits_ = hit;
    HitCount->SetText(std::to_string(hit));
  }
  if (RewardedVideoReady()) {
    videoAvailable = true;
  } else {
    Show(WatchVideos, false);
  }
  // Counted in minutes. The comparison drops the fraction, so with _gameplaytimer at 2 the event
  // goes out on the first frame of minute 2, and the next one waits for minute 4.
  GameplayTime += dt / 60;
  if (static_cast<int>(GameplayTime) == _gameplaytimer) {
    const std::string name = "endless_mode_playing_time_" + std::to_string(_gameplaytimer);
    world().services().analytics.LogEvent(name, name + "continue", "continue");
    _gameplaytimer += 2;
  }
  if (magnetLifeTime > 0) magnetLifeTime -= dt;
  if (boosterLifeTime > 0) {
    boosterLifeTime -= dt;
  } else if (_LifterTruck) {
    Show(PickUpSpawner, true);
    Show(RampTruckSpawner, true);
    Show(LifterTruckSpawner, false);
    if (LoadOnTruck* truck = LoadOnTruck::Instance.Get()) {
      truck->UnloadTruck();
    } else {
      platform::Log::Warning("GameplayController: no truck loader to unload !");
    }
    // Clearing the flag makes the unloading run once per ride; it also lets fuel and distance
    // count again.
    _LifterTruck = false;
  }
  UpdateLabels();
  UpdateGauges();
  // The tank is spent per frame; a paused game (time scale 0) spends nothing.
  if (_isGameStart && !_LifterTruck && !_isFly && world().time().timeScale() > 0) {
    PetrolUI();
    DistanceStep();
  }
  if (_isFly) FlightStep(dt);
}

void GameplayController::UpdateCoins() {
  const int coins = SaveData::Instance ? SaveData::Instance->Coins : 0;
  if (!totalCoinsText || coins == shownCoins_) return;
  shownCoins_ = coins;
  totalCoinsText->SetText(std::to_string(coins));
}

void GameplayController::UpdateLabels() {
  UpdateCoins();
  if (!playerSpeedText || !playerRb) return;
  // The forward speed times 4 is the number shown, and times 10 makes it tenths: 21.6 gives 864
  // and the label "86.4 KMPH". Comparing whole tenths avoids a new text for changes too small to
  // see.
  const long tenths = std::lrint(playerRb->velocity().z * 4 * 10);
  if (tenths == shownSpeedTenths_) return;
  shownSpeedTenths_ = tenths;
  playerSpeedText->SetText(OneDecimal(tenths) + " KMPH");
}

void GameplayController::UpdateGauges() {
  // The maximum is 0 until something has been collected, so the test avoids a division by zero.
  SetFill(magnetLifeFillbar, maxMagnetLifeTime > 0 ? magnetLifeTime / maxMagnetLifeTime : 0);
  SetFill(boosterLifeFillbar, maxBoosterLifeTime > 0 ? boosterLifeTime / maxBoosterLifeTime : 0);
}

void GameplayController::PetrolUI() {
  platform::Image* gauge = PetrolFiller.Get();
  if (!gauge) return;
  GameManager& gm = GameManager::Instance();
  // The gauge's fill amount is the tank itself; no other field holds the fuel. While it refills
  // nothing is spent, and the clamp lets it reach exactly 1, which the test for the end of filling
  // needs.
  if (gm.PetrolFilling) {
    gauge->SetFillAmount(std::clamp(gauge->fillAmount() + kPetrolRefill, 0.0f, 1.0f));
    if (gauge->fillAmount() == 1) gm.PetrolFilling = false;
    return;
  }
  gauge->SetFillAmount(std::clamp(gauge->fillAmount() - kPetrolUse, 0.0f, 1.0f));
  const bool warning = gauge->fillAmount() <= kFuelWarning;
  // Blink and sound are switched only when the warning changes. warningSet_ forces the first pass
  // through, so the holder gets a definite state even if the tank starts above half.
  if (warning != petrolWarning_ || !warningSet_) {
    warningSet_ = true;
    petrolWarning_ = warning;
    if (platform::Transform* parent = gauge->transform().parent()) {
      platform::GameObject& holder = parent->gameObject();
      if (auto* blink = holder.GetComponent<platform::TweenAnimation>()) {
        if (warning) {
          blink->Play();
        } else {
          blink->Pause();
        }
      }
      // Pausing stops the blink where it is, so the holder's scale is set back explicitly.
      if (!warning) parent->SetLocalScale(kGaugeRestScale);
      if (auto* sound = holder.GetComponent<platform::AudioSource>()) sound->SetEnabled(warning);
    }
  }
  // The routine started from here sets the state to END, after which OnFrame returns before it
  // gets to the fuel.
  if (gauge->fillAmount() <= 0) PetrolFailed();
}

void GameplayController::DistanceStep() {
  if (!player) return;
  // This is the straight line from the start, not a sum of steps, so a stretch flown or carried by
  // truck is included as soon as this step runs again.
  totalDistanceCovered = glm::length(player->transform().position() - _PlayerInitialPosition);
  // Metres divided by 100 are tenths of a kilometre: 1230 m gives 12 and the number "1.2".
  const long tenths = std::lrint(totalDistanceCovered / 100.0f);
  if (!totalDistanceCoveredText || tenths == shownDistanceTenths_) return;
  shownDistanceTenths_ = tenths;
  totalDistanceCoveredText->SetText(OneDecimal(tenths) + " " + "KMH");
}

void GameplayController::FlightStep(float dt) {
  Show(FlyingFillbar, true);
  // The bar shows elapsed time and so fills up during a flight, while the magnet and booster bars
  // drain.
  SetFill(FlyingLifeFillbar, _flyingcurrentTime / FlyingTotelTime);
  if (player) {
    platform::Vector3 at = player->transform().position();
    playercurrentYposition = at.y;
    if (at.y < kFlightRise) {
      // The blend amounts to adding 7 x 2 x dt, a steady climb of 14 units per second: a 0.02 s
      // frame lifts the car by 0.28. It stops once the height reaches 7.
      at.y = glm::mix(at.y, at.y + kFlightRise, 2 * dt);
      player->transform().SetPosition(at);
    }
  }
  _flyingcurrentTime += dt;
  // No more coins are spawned in the last five seconds of the flight.
  if (_flyingcurrentTime >= FlyingTotelTime - 5) Show(FlyingCoinsSpawner, false);
  if (_flyingcurrentTime < FlyingTotelTime) return;
  Show(FlyingFillbar, false);
  _isFly = false;
  CachePlayer();
  br = player ? player->GetComponent<BarrelRoller>() : nullptr;
  if (br) {
    br->HittoGround();
  } else {
    platform::Log::Warning("GameplayController: no barrel roller to land the flight !");
  }
  if (PlayerControl* control = Control()) {
    if (platform::GameObject* wings = control->CarWings.Get()) {
      if (auto* unfold = wings->GetComponent<platform::TweenAnimation>()) unfold->Rewind();
    }
  }
  if (PlayerFx* fx = Fx()) Show(fx->FlyingParticle, false);
  // OnFly does not reset the clock, so without this the next flight would end on its first step.
  _flyingcurrentTime = 0;
}

// ---------------------------------------------------------------------------------------------
// Road events.

void GameplayController::AddBoosterLifeTime(float timeInSeconds) {
  boosterLifeTime += timeInSeconds;
  // The new total becomes the full mark: 5 s left plus 30 s gives 35 of 35, so the bar starts full
  // after each pickup. The magnet works the same way.
  maxBoosterLifeTime = boosterLifeTime;
}

platform::Transform* GameplayController::SpawnPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(spawnPoint.size())) return nullptr;
  platform::GameObject* point = spawnPoint[static_cast<size_t>(index)].Get();
  return point ? &point->transform() : nullptr;
}

void GameplayController::AddMagnetLifeTime(float timeInSeconds) {
  magnetLifeTime += timeInSeconds;
  maxMagnetLifeTime = magnetLifeTime;
}

void GameplayController::OnFly() {
  // The flight clock is left alone, so a call during a flight does not lengthen it.
  _isFly = true;
  Show(FlyingCoinsSpawner, true);
  if (PlayerControl* control = Control()) {
    if (platform::GameObject* wings = control->CarWings.Get()) {
      if (auto* unfold = wings->GetComponent<platform::TweenAnimation>()) unfold->Play();
    }
  }
  if (PlayerFx* fx = Fx()) Show(fx->FlyingParticle, true);
}

void GameplayController::LoadTruck() {
  // This flag stops fuel and distance in OnFrame and marks that a ride has to be unloaded when the
  // booster time ends.
  _LifterTruck = true;
  Show(PickUpSpawner, false);
  Show(RampTruckSpawner, false);
  AddBoosterLifeTime(LoaderTruckTotelTime);
}

void GameplayController::CarAfterJumpEffects() {
  if (PlayerFx* fx = Fx()) {
    if (platform::ParticleSystem* shield = fx->shieldActiveFx.Get()) shield->Play();
  }
  if (audioSource) audioSource->PlayOneShot(JumpHit.Get());
  // Time runs at half speed until TimeScaleDelay sets it back to 1.
  world().time().SetTimeScale(kLandingTimeScale);
  Schedule("TimeScaleDelay", kLandingSlowMotion);
}

void GameplayController::TimeScaleDelay() {
  world().time().SetTimeScale(1);
}

void GameplayController::EndlessReward() {
  Show(Reward, true);
  // The run's own count grows even without SaveData; the lasting balance is changed and saved only
  // when it exists.
  CoinsCOunt += kDestroyedCarCoins;
  if (SaveData::Instance) {
    SaveData::Instance->AddCoins(kDestroyedCarCoins);
    VEX_SaveLoad::SaveProgress();
  }
  Schedule("DelayReward", kRewardShown);
}

void GameplayController::DelayReward() {
  Show(Reward, false);
}

platform::WeaponLauncher* GameplayController::Launcher() const {
  PlayerControl* control = Control();
  // The launcher is expected on the first child of the first child of the car, so the order of the
  // car's children matters.
  platform::Transform* first = control ? control->transform().GetChild(0) : nullptr;
  platform::Transform* gun = first ? first->GetChild(0) : nullptr;
  return gun ? gun->gameObject().GetComponent<platform::WeaponLauncher>() : nullptr;
}

void GameplayController::Fire_Down() {
  CachePlayer();
  if (platform::WeaponLauncher* launcher = Launcher()) launcher->FireDown();
}

void GameplayController::Fire_Up() {
  if (platform::WeaponLauncher* launcher = Launcher()) launcher->FireUp();
}

void GameplayController::FireKeys(const platform::Input& in) {
  using platform::Key;
  // The space bar and a gamepad's A hold the fire button down as a finger does.
  if (in.GetKeyDown(Key::Space) || in.GetKeyDown(Key::GamepadA)) {
    Fire_Down();
  } else if ((in.GetKeyUp(Key::Space) || in.GetKeyUp(Key::GamepadA)) && !in.GetKey(Key::Space) &&
             !in.GetKey(Key::GamepadA)) {
    // Reached only when neither key is held: letting go of the space bar while A is still down
    // keeps the fire going.
    Fire_Up();
  }
}

// ---------------------------------------------------------------------------------------------
// End of a run and revive.

void GameplayController::Failed() {
  EndRun(Crash);
}

void GameplayController::PetrolFailed() {
  EndRun(PetrolEnd);
}

void GameplayController::EndRun(const platform::SpriteRef& picture) {
  // The picture is the one difference between a crash and an empty tank; everything after it is
  // shared.
  if (platform::Image* status = StatusImg.Get()) status->sprite = picture;
  StartRoutine("OnLevelFailed");
}

int GameplayController::ReadPrice() const {
  // The label is where the price is kept between revives, so its whole text must be a number:
  // "500" is read as 500, while "500 c" is logged and gives 0.
  if (!ReviveWdCoinsText) return 0;
  const std::string& label = ReviveWdCoinsText->text();
  int value = 0;
  const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
  if (error != std::errc() || end != label.data() + label.size()) {
    platform::Log::Error("GameplayController: the revive price is not a number: ", label);
    return 0;
  }
  return value;
}

platform::Routine GameplayController::OnLevelFailed() {
  GameManager& gm = GameManager::Instance();
  // Set before the wait, so OnFrame stops counting fuel, timers and distance while the crash is
  // still on screen.
  gm.currentGameState = GameState::END;
  Show(GlassCrackImg, true);
  if (player && player->transform().childCount() > 0) {
    player->transform().GetChild(0)->gameObject().SetActive(false);
  }
  // The Crash flag limits the glass sound and the vibration to one per crash; RevivePlayer and
  // OnStart clear it.
  if (!gm.Crash) {
    if (audioSource) audioSource->PlayOneShot(GlassBreakSound.Get());
    gm.Crash = true;
    if (SaveData::Instance && SaveData::Instance->vibrationOn) world().services().device.Vibrate();
  }
  // Counted in real seconds, so the slow motion of a landing does not stretch the wait.
  co_await platform::RealSeconds(1);
  if (audioSource) audioSource->PlayOneShot(LevelFailFX.Get());
  price = ReadPrice();
  const int coins = SaveData::Instance ? SaveData::Instance->Coins : 0;
  // A revive is offered if the player can pay for it one way or the other, with coins or by
  // watching a video.
  if (coins >= price || RewardedVideoReady()) {
    Show(RevivePanel, true);
  } else {
    Show(LevelFailed, true);
  }
  Show(player, false);
  Analytics("endless_mode_", "endless_modefail", "failed");
  VEX_AdsManager::ShowInterstitial();
}

void GameplayController::ReviveWithCoins() {
  price = ReadPrice();
  // Checked before the deduction, so the balance cannot fall below zero here.
  if (!SaveData::Instance || SaveData::Instance->Coins < price) return;
  SaveData::Instance->Coins -= price;
  VEX_SaveLoad::SaveProgress();
  // Writing the doubled price into the label makes the next ReadPrice return it: 500, then 1000,
  // then 2000.
  if (ReviveWdCoinsText) ReviveWdCoinsText->SetText(std::to_string(2 * price));
  RevivePlayer();
}

void GameplayController::RevivePlayer() {
  CancelScheduled();
  platform::AudioListener::SetPause(false);
  GameManager& gm = GameManager::Instance();
  gm.Crash = false;
  // After an empty tank the gauge still stands at 0, and without refilling the next fuel step
  // would end the run again.
  gm.PetrolFilling = true;
  if (player && player->transform().childCount() > 0) {
    // OnLevelFailed switched off this child as well as the car itself, so both have to be switched
    // on again.
    player->transform().GetChild(0)->gameObject().SetActive(true);
  }
  Show(player, true);
  gm.currentGameState = GameState::PLAYING;
  Show(GlassCrackImg, false);
  Show(RevivePanel, false);
  hit += kReviveHits;
}

void GameplayController::RewardWatchVideo(int reward) {
  if (!RewardedVideoReady()) return;
  VEX_AdsManager::ShowRewardedVideo();
  CurrentRewardType = reward;
  // Marks that the next completed video belongs to this request; CurrentRewardType says what it
  // will pay.
  waitingForVideo_ = true;
}

void GameplayController::RewardedVideoCompleted() {
  // A completion that this controller is not waiting for grants nothing, and clearing the flag
  // keeps a repeated event from paying twice.
  if (!waitingForVideo_) return;
  waitingForVideo_ = false;
  // 0 starts a flight, 1 adds 30 s of booster, 2 adds three hits and 3 revives the car; any other
  // number pays nothing.
  switch (CurrentRewardType) {
    case 0:
      OnFly();
      break;
    case 1:
      AddBoosterLifeTime(30);
      break;
    case 2:
      hit += 3;
      break;
    case 3:
      RevivePlayer();
      break;
    default:
      break;
  }
}

void GameplayController::isshowing() {
  if (maxAppOpen* appOpen = maxAppOpen::Instance.Get()) appOpen->isshowingad = true;
}

// ---------------------------------------------------------------------------------------------
// Pause and navigation.

void GameplayController::PauseGame() {
  VEX_AdsManager::ShowInterstitial();
  // Scale 0 also makes OnFrame skip the fuel and distance steps, which are not scaled by frame
  // time.
  world().time().SetTimeScale(0);
  platform::AudioListener::SetPause(true);
}

void GameplayController::ResumeGame() {
  // Time returns to plain 1 and not to the scale that was set before the pause.
  world().time().SetTimeScale(1);
  platform::AudioListener::SetPause(false);
}

void GameplayController::RetryLevel() {
  Show(LoadingScreen, true);
  world().ReloadActiveScene();
}

void GameplayController::MainMenu() {
  Show(LoadingScreen, true);
  world().LoadScene("MainMenu");
  Analytics("endless_mode_", "endless_modeend", "ended");
}

void GameplayController::BackKey() {
  if (GameManager::Instance().currentGameState == GameState::END) {
    // After a failure the key leads to the menu only once the fail screen is visible; during the
    // wait or while the revive panel is offered it does nothing.
    if (LevelFailed && LevelFailed->activeInHierarchy()) MainMenu();
    return;
  }
  // During a run the key toggles the pause menu, and the menu's own state decides which way.
  if (PauseMenu && PauseMenu->activeSelf()) {
    PauseMenu->SetActive(false);
    ResumeGame();
  } else {
    Show(PauseMenu, true);
    PauseGame();
  }
}

void GameplayController::AudioListenerDelay() {
  platform::AudioListener::SetPause(true);
}
