// LevelManager: screen set-up by mode, countdown, controls, boost gauge, completion, coin
// rewards and the endless variant's speed steps.
#include "career/LevelManager.h"

#include <cmath>
#include <string>

#include "career/VEX_GameController.h"
#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "game/PlayerLink.h"
#include "game/TrafficSpawnerLink.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/CollectAnimation.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"

// Runs a driving scene from its set-up through the countdown to completion. OnStart holds the cars
// and, depending on mode and level, starts the countdown at once or leaves it to GameStrt; the
// countdown ends in ControlsOn, which frees the cars and shows the steering. After that OnFrame
// refreshes the labels and the boost gauge, while the button methods mostly set flags that the
// frame update acts on. In the endless variant StartEndlessMode starts both the speed steps and
// the distance count.
STUNT_REGISTER_COMPONENT(LevelManager, "LevelManager")

platform::Ref<LevelManager> LevelManager::instance;

namespace {

// Drops the static reference when a fresh process is set up, so it does not keep pointing at the
// previous run's component.
const bool g_levelManagerRegistered =
    platform::ProcessStatics::Register("LevelManager", [] { LevelManager::instance = nullptr; });

constexpr int kEndlessCoins = 10;

/// One step of the endless variant: top speed (km/h), its label, the traffic interval (s) and
/// the wait before the next step (s; 0 for the last).
struct SpeedStep {
  // The label is a separate text, so change it together with the speed.
  float speed;
  const char* label;
  float carSpawnDelay;
  double wait;
};
// The waits add up: 140 is reached after 15 s, 160 after 45 s, 180 after 75 s and 200 after 105 s,
// while the traffic interval shrinks from 0.8 s to 0.3 s.
constexpr SpeedStep kSpeedSteps[] = {
    {120, "120 KMH", 0.8f, 15}, {140, "140 KMH", 0.6f, 30}, {160, "160 KMH", 0.5f, 30},
    {180, "180 KMH", 0.4f, 30}, {200, "200 KMH", 0.3f, 0},
};

void SetLabel(const platform::Ref<platform::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void PlayOn(const platform::Ref<platform::AudioSource>& source,
            const platform::AudioClipRef& clip) {
  if (source) source->PlayOneShot(clip.Get());
}

}  // namespace

// Methods are found by these strings; EndlessReward, for one, schedules "DelayReward" by name, so
// a string and its users must change together.
void LevelManager::Describe(platform::TypeBuilder<LevelManager>& t) {
  t.Method("GameStrt", &LevelManager::GameStrt)
      .Method("Countdown", &LevelManager::Countdown)
      .Method("ControlsOn", &LevelManager::ControlsOn)
      .Method("Fire_Down", &LevelManager::Fire_Down)
      .Method("Fire_Up", &LevelManager::Fire_Up)
      .Method("BoastDown", &LevelManager::BoastDown)
      .Method("BoastUp", &LevelManager::BoastUp)
      .Method("ResetVehicle", &LevelManager::ResetVehicle)
      .Method("OnCOmplete", &LevelManager::OnCOmplete)
      .Method("EndlessReward", &LevelManager::EndlessReward)
      .Method("EndLessCoinReward", &LevelManager::EndLessCoinReward)
      .Method("DelayReward", &LevelManager::DelayReward)
      .Method("StartEndlessMode", &LevelManager::StartEndlessMode)
      .Method("SpeedIncrease", &LevelManager::SpeedIncrease);
}

// The base class goes first. The values behind the label refresh, shownCoins_ and
// shownDistanceTenths_, are not visited, since they only remember what was last drawn.
void LevelManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("CarPlayer", CarPlayer);
  v("CarPlayer_Cam", CarPlayer_Cam);
  v("endlessPlayer_Cam", endlessPlayer_Cam);
  v("LevelStrtPoint", LevelStrtPoint);
  v("CoinsBar", CoinsBar);
  v("Coins", Coins);
  v("Magnet", Magnet);
  v("Gift", Gift);
  v("Nitro", Nitro);
  v("SavePoint", SavePoint);
  v("Reward", Reward);
  v("Tutorial", Tutorial);
  v("_oppenentPanel", _oppenentPanel);
  v("CountText", CountText);
  v("life", life);
  v("audiosource", audiosource);
  v("nitroAudioSource", nitroAudioSource);
  v("GetReady", GetReady);
  v("MagnetCollect", MagnetCollect);
  v("GiftBoxCollect", GiftBoxCollect);
  v("boastSound", boastSound);
  v("party_popper", party_popper);
  v("coinscollect", coinscollect);
  v("NitroCollect", NitroCollect);
  v("CHeckpoint", CHeckpoint);
  v("three", three);
  v("two", two);
  v("one", one);
  v("go", go);
  v("StageNo", StageNo);
  v("Complete_LevelNoText", Complete_LevelNoText);
  v("MaxSpeed", MaxSpeed);
  v("Distance", Distance);
  v("BoastFiller", BoastFiller);
  v("LeftControl", LeftControl);
  v("RightControl", RightControl);
  v("resetbtn", resetbtn);
  v("GlassCrackImg", GlassCrackImg);
  v("UI", UI);
  v("GamePlayBG", GamePlayBG);
  v("Traffic_Spawner", Traffic_Spawner);
  v("CoinsCOunt", CoinsCOunt);
  v("live", live);
  v("_FieldViewBool", _FieldViewBool);
  v("boolboastfill", boolboastfill);
  v("complete", complete);
  v("distanceTravelled", distanceTravelled);
  v("lastPosition", lastPosition);
  v("opponent", opponent);
  v("EndlessModeStart", EndlessModeStart);
  v("uservalue", uservalue);
  v("_Player", _Player);
}

// ---------------------------------------------------------------------------------------------
// Start.

void LevelManager::OnCreate() {
  // Set on creation rather than in OnStart; if a second LevelManager is created, it replaces this
  // one.
  instance = this;
  if (SaveData::Instance) {
    // Cleared and saved at each level's creation, so a magnet does not carry over from an earlier
    // level.
    SaveData::Instance->Magnet = false;
    VEX_SaveLoad::SaveProgress();
  }
}

void LevelManager::OnStart() {
  GameManager& gm = GameManager::Instance();
  gm.Crash = false;
  const int mode = SaveData::LiveModeNo();
  // Death race skips the hold and the countdown; its car is set up further down.
  if (mode != kDeathRace) {
    // No car moves before "GO!" (ControlsOn), whoever holds the keys.
    HoldCars(true);
    // Neither this branch nor the tutorial one starts the countdown, so the cars stay held until
    // GameStrt or another call brings it on.
    if (mode == kMultiplayer) {
      Show(_oppenentPanel, true);
      Show(CoinsBar, false);
    } else if (gm.CurrentLevel == 1 && !VEX_GameController::IsBallMatch()) {
      // The driving tips of the first level; a ball match counts down at once.
      Show(GamePlayBG, false);
      Show(Tutorial, true);
    } else {
      Show(GamePlayBG, true);
      StartRoutine(Countdown());
    }
  }
  if (mode == kMegaRamp) Show(CoinsBar, false);
  if (mode == kFreeMode && StageNo) {
    // The parent is hidden, not just the number, so whatever surrounds the label goes with it.
    if (platform::Transform* parent = StageNo->transform().parent()) {
      parent->gameObject().SetActive(false);
    }
  }
  SetLabel(StageNo, std::to_string(gm.CurrentLevel));
  // The lives beside their icon from the start, not only after the first crash.
  SetLabel(life, std::to_string(live));
  if (mode == kDeathRace) {
    // The car is switched on first and then given to the camera as its target. Both the car and a
    // ChaseCamera on the camera object are needed, otherwise an error is logged and the camera
    // gets no target.
    platform::GameObject* car = CurrentCar();
    if (car) car->SetActive(true);
    platform::GameObject* cam = endlessPlayer_Cam.Get();
    platform::ChaseCamera* follow = cam ? cam->GetComponent<platform::ChaseCamera>() : nullptr;
    if (follow && car) {
      follow->SetTarget(car->GetComponent<platform::CarController>());
    } else {
      platform::Log::Error(
          "LevelManager: no endless car or no follow camera on endlessPlayer_Cam !");
    }
  } else {
    SetLabel(Complete_LevelNoText, std::to_string(gm.CurrentLevel));
  }
  // May find nothing yet; ControlsOn looks again.
  opponent = world().FindFirst<platform::AiRacer>();
}

// Brings back the game display that OnStart hides for the first level's tips, then counts down.
void LevelManager::GameStrt() {
  Show(GamePlayBG, true);
  StartRoutine(Countdown());
}

// Takes four seconds in all: "3", "2" and "1" stand for one second each, the cars are freed on
// "GO!" at three seconds, and the text goes away a second later.
platform::Routine LevelManager::Countdown() {
  // Each text is cleared before it is set, so the label redraws even when it repeats.
  if (CountText) CountText->gameObject().SetActive(true);
  SetLabel(CountText, "");
  SetLabel(CountText, "3");
  PlayOn(audiosource, three);
  co_await platform::Seconds(1);
  SetLabel(CountText, "");
  SetLabel(CountText, "2");
  PlayOn(audiosource, two);
  co_await platform::Seconds(1);
  SetLabel(CountText, "");
  SetLabel(CountText, "1");
  PlayOn(audiosource, one);
  co_await platform::Seconds(1);
  SetLabel(CountText, "");
  SetLabel(CountText, "GO!");
  PlayOn(audiosource, go);
  // Called before the last wait, so driving starts together with "GO!" and not when the text
  // disappears.
  ControlsOn();
  co_await platform::Seconds(1);
  Show(CountText, false);
}

void LevelManager::ControlsOn() {
  HoldCars(false);
  // Covers a racer that did not exist yet when OnStart searched.
  if (!opponent) opponent = world().FindFirst<platform::AiRacer>();
  if (opponent) opponent->Restart();
  // Shows one of the two steering layouts by the saved choice; without a save record neither is
  // shown.
  if (SaveData::Instance) Show(SaveData::Instance->rightControl ? RightControl : LeftControl, true);
}

// Goes through every listed car, not only the chosen one; empty entries and cars without a
// controller are skipped.
void LevelManager::HoldCars(bool held) {
  for (const platform::Ref<platform::GameObject>& car : CarPlayer) {
    if (!car) continue;
    if (auto* controller = car->GetComponent<platform::CarController>()) {
      controller->SetHeld(held);
    }
  }
}

platform::GameObject* LevelManager::CurrentCar() const {
  const int index = GameManager::Instance().CurrentPlayer;
  // An index outside the list gives null, so each caller tests the result before using it.
  if (index < 0 || index >= static_cast<int>(CarPlayer.size())) return nullptr;
  return CarPlayer[index].Get();
}

// ---------------------------------------------------------------------------------------------
// Buttons.

void LevelManager::Fire_Down() {
  platform::GameObject* car = CurrentCar();
  if (!car || car->transform().childCount() == 0) {
    platform::Log::Error("Fire_Down: the current car has no weapon launcher !");
    return;
  }
  // The launcher is taken to be the car's first child, so the order of the car's children matters.
  // The message goes by name, and Fire_Up sends its counterpart "FireUp" to the same child.
  car->transform().GetChild(0)->gameObject().SendMessage("FireDown");
}

void LevelManager::Fire_Up() {
  platform::GameObject* car = CurrentCar();
  if (!car || car->transform().childCount() == 0) {
    platform::Log::Error("Fire_Up: the current car has no weapon launcher !");
    return;
  }
  car->transform().GetChild(0)->gameObject().SendMessage("FireUp");
}

void LevelManager::BoastDown() {
  // A press below the starting level is ignored, so a nearly empty gauge has to recharge first.
  if (!BoastFiller || BoastFiller->fillAmount() <= kBoostStart) return;
  // Only the flag is set here; UpdateBoost drains the gauge in each frame while it is true.
  _FieldViewBool = true;
  PlayOn(nitroAudioSource, boastSound);
}

// Ends a boost from two sides: when the button is released, and from UpdateBoost when the gauge
// runs down.
void LevelManager::BoastUp() {
  // Must be cleared, because UpdateBoost does not recharge while it is true.
  boolboastfill = false;
  _FieldViewBool = false;
  if (nitroAudioSource) nitroAudioSource->Stop();
}

void LevelManager::ResetVehicle() {
  if (PlayerLink* car = world().FindFirst<PlayerLink>()) {
    car->Reset();
  } else {
    platform::Log::Error("ResetVehicle: no player car in the scene !");
  }
}

void LevelManager::OnCOmplete() {
  // A repeated call stops here, so the level reports its task to the GameManager once.
  if (complete) return;
  Show(LeftControl, false);
  Show(RightControl, false);
  Show(UI, false);
  GameManager::Instance().TaskComplete();
  complete = true;
}

void LevelManager::EndlessReward() {
  Show(Reward, true);
  AddEndlessCoins();
  // Hides the reward panel again after one second.
  Schedule("DelayReward", 1);
}

void LevelManager::EndLessCoinReward() {
  if (auto* collect = world().FindFirst<platform::CollectAnimation>()) {
    collect->Play(1);
  } else {
    platform::Log::Error("EndLessCoinReward: no collect animation in the scene !");
  }
  AddEndlessCoins();
}

void LevelManager::DelayReward() {
  Show(Reward, false);
}

void LevelManager::AddEndlessCoins() {
  // The level's own count goes up even without a save record, so the label still shows coins that
  // were not banked.
  CoinsCOunt += kEndlessCoins;
  if (!SaveData::Instance) {
    platform::Log::Warning("No save record: the endless reward is not banked !");
    return;
  }
  SaveData::Instance->AddCoins(kEndlessCoins);
  VEX_SaveLoad::SaveProgress();
}

// ---------------------------------------------------------------------------------------------
// Endless variant.

void LevelManager::StartEndlessMode() {
  StartRoutine(SpeedIncrease());
  // Taken before the distance count is switched on; otherwise the first frame would add the whole
  // stretch from an old position to the car.
  if (platform::GameObject* car = CurrentCar()) lastPosition = car->transform().position();
  EndlessModeStart = true;
}

platform::Routine LevelManager::SpeedIncrease() {
  Show(Traffic_Spawner, true);
  for (const SpeedStep& step : kSpeedSteps) {
    // Looked up again at each step, since many seconds pass between steps and the car may have
    // changed or gone.
    platform::GameObject* car = CurrentCar();
    if (auto* controller = car ? car->GetComponent<platform::CarController>() : nullptr) {
      controller->SetTopSpeed(step.speed);
    } else {
      platform::Log::Error("SpeedIncrease: the current car has no car controller !");
    }
    SetLabel(MaxSpeed, step.label);
    platform::GameObject* spawnerObject = Traffic_Spawner.Get();
    if (auto* spawner =
            spawnerObject ? spawnerObject->GetComponent<TrafficSpawnerLink>() : nullptr) {
      spawner->SetCarSpawnDelay(step.carSpawnDelay);
    } else {
      platform::Log::Error("SpeedIncrease: no traffic spawner on Traffic_Spawner !");
    }
    // The last step has a wait of 0, so the routine ends and its speed and traffic interval stay
    // in force.
    if (step.wait > 0) co_await platform::Seconds(step.wait);
  }
}

// ---------------------------------------------------------------------------------------------
// Every frame.

void LevelManager::OnFrame() {
  if (EndlessModeStart && SaveData::LiveModeNo() == kDeathRace) UpdateDistance();
  UpdateCoinsLabel();
  UpdateBoost(world().time().deltaTime());
  // With no lives left the reset button is taken away; the activeSelf test avoids switching it off
  // again in every frame.
  if (live == 0 && resetbtn && resetbtn->activeSelf()) resetbtn->SetActive(false);
}

void LevelManager::UpdateDistance() {
  platform::GameObject* car = CurrentCar();
  if (!car) return;
  const platform::Vector3 position = car->transform().position();
  // Adds up the path frame by frame, so curves and driving back count too, not just the straight
  // line from the start.
  distanceTravelled += glm::length(position - lastPosition);
  lastPosition = position;
  // Kilometres to one decimal, halves to even; the label changes only every 100 m.
  const long tenths = std::lrint(distanceTravelled / 100.0f);
  // Without a label the remembered value is left alone, so a label set later is filled at the next
  // update.
  if (tenths == shownDistanceTenths_ || !Distance) return;
  shownDistanceTenths_ = tenths;
  // The decimal is dropped when it is zero: 1234 m gives 12 tenths and reads "1.2", 2000 m gives
  // 20 and reads "2".
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  Distance->SetText(text + " KMH");
}

void LevelManager::UpdateCoinsLabel() {
  // The text is built only when the count has changed, not in every frame.
  if (CoinsCOunt == shownCoins_ || !Coins) return;
  shownCoins_ = CoinsCOunt;
  Coins->SetText(std::to_string(CoinsCOunt));
}

// boolboastfill blocks recharging and _FieldViewBool turns draining on. The gauge refills until it
// is full, which sets the block; a boost sets it as well, and BoastUp lifts it. The new level is
// kept in a local value and written once at the end.
void LevelManager::UpdateBoost(float dt) {
  platform::Image* gauge = BoastFiller.Get();
  if (!gauge) return;
  float fill = gauge->fillAmount();
  if (fill < 1 && !boolboastfill) {
    fill += dt * kBoostRecharge;
    // Capped at exactly 1, so the gauge cannot overshoot after a long frame.
    if (fill >= 1) {
      fill = 1;
      boolboastfill = true;
    }
  }
  if (fill > 0 && _FieldViewBool) {
    boolboastfill = true;
    fill -= dt * kBoostDrain;
    // Clears both flags, so draining stops and recharging begins in the next frame even if the
    // button is still held; another press is needed to boost again.
    if (fill <= kBoostEnd) BoastUp();
  }
  gauge->SetFillAmount(fill);
}
