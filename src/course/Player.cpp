// Player: the first frame, the boost effects, the trigger table, the scheduled steps, the
// resets and the game over.
#include "course/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/LevelManager.h"
#include "endless/ReviveController.h"
#include "game/GameManager.h"
#include "game/RaceRankingLink.h"
#include "persistence/PreferenceKeys.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/vehicle/ChaseCamera.h"

STUNT_REGISTER_COMPONENT(Player, "Player")

platform::Ref<Player> Player::instance;
int Player::RevivalPanneloption = 0;

namespace {

// A fresh process has no car and has granted no revive.
const bool g_playerRegistered = platform::ProcessStatics::Register("Player", [] {
  Player::instance = nullptr;
  Player::RevivalPanneloption = 0;
});

constexpr int kCoinValue = 10;
constexpr int kGiftBoxValue = 100;
/// How long a pickup or save-point message stays up (s of game time).
constexpr float kMessageSeconds = 2;
constexpr float kSlowMotion = 0.5f;
constexpr float kCourseCameraSeconds = 2;
constexpr float kFinishDrag = 2;
constexpr float kSparkleDelay = 1.4f;
constexpr float kTaskDelay = 1.5f;

enum Message { kMagnetMessage, kGiftMessage, kNitroMessage, kSavePointMessage };

void PlayOn(const platform::Ref<platform::AudioSource>& source,
            const platform::AudioClipRef& clip) {
  if (source) source->PlayOneShot(clip.Get());
}

}  // namespace

void Player::Describe(platform::TypeBuilder<Player>& t) {
  t.Method("Reset", &Player::Reset)
      .Method("ResetRevive", &Player::ResetRevive)
      .Method("GameOver", &Player::GameOver)
      .Method("Delay", &Player::Delay)
      .Method("CamDelay", &Player::CamDelay)
      .Method("Sparkle", &Player::Sparkle)
      .Method("TaskComp", &Player::TaskComp)
      .Method("Delay2", &Player::Delay2);
}

void Player::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("VehicleCam", VehicleCam);
  v("NitroParticle", NitroParticle);
  v("velocityPushFloat", velocityPushFloat);
  v("Playercam", Playercam);
  v("_rb", _rb);
  v("rcc", rcc);
  v("boolparticle", boolparticle);
  v("boast", boast);
  v("ScndCam", ScndCam);
  v("Saveposition", Saveposition);
  v("Saverotation", Saverotation);
}

// ---------------------------------------------------------------------------------------------
// Start and every frame.

void Player::OnCreate() {
  (void)g_playerRegistered;
  instance = this;
}

void Player::OnStart() {
  // The car's own controller; a car without one drives with the scene's.
  rcc = GetComponent<platform::CarController>();
  if (!rcc) rcc = world().FindFirst<platform::CarController>();
  if (!rcc) platform::Log::Error("Player: no car controller in the scene !");
  _rb = GetComponent<platform::RigidBody>();
  if (!_rb) platform::Log::Error("Player: the car ", gameObject().name(), " has no rigid body !");

  platform::Transform* rig = VehicleCam ? &VehicleCam->transform() : nullptr;
  platform::Transform* pivot = rig && rig->childCount() > 0 ? rig->GetChild(0) : nullptr;
  platform::Transform* view = pivot && pivot->childCount() > 0 ? pivot->GetChild(0) : nullptr;
  Playercam = view ? view->gameObject().GetComponent<platform::Camera>() : nullptr;
  if (!Playercam) platform::Log::Error("Player: VehicleCam holds no view camera !");
  // The car that comes on is the one being driven: the chase rig follows it from the start.
  if (platform::ChaseCamera* camera = VehicleCamera(); camera && rcc) camera->SetTarget(rcc.Get());

  Saveposition = transform().position();
  Saverotation = transform().rotation();
}

void Player::OnFrame() {
  const float dt = world().time().deltaTime();
  WatchForStuck(dt);
  // A level lost while the revive offer waits (its time ran out) leaves the offer nothing to
  // revive: the failure panel has the say.
  if (held_ && !GameManager::Instance().GameStatus.empty()) {
    if (ReviveController* revive = ReviveController::instance.Get();
        revive && revive->RevivePannel) {
      revive->RevivePannel->SetActive(false);
    }
  }
  const LevelManager* level = LevelManager::instance.Get();
  if (level && level->_FieldViewBool) {
    Boost(kBoostPushBelow, kBoostFieldOfView, dt);
  } else if (!boast && boolparticle) {
    ShowNitro(false);
    boolparticle = false;
  }
  // With both boosts on, the wider view follows the first in the same frame.
  if (boast) Boost(kBoastPushBelow, kBoastFieldOfView, dt);
}

bool Player::ControlsOn(const LevelManager& level) const {
  auto shown = [](const platform::Ref<platform::GameObject>& o) {
    return o && o->activeInHierarchy();
  };
  const GameManager& gm = GameManager::Instance();
  return (shown(level.LeftControl) || shown(level.RightControl)) && !gm.Drag &&
         gm.GameStatus.empty();
}

void Player::WatchForStuck(float dt) {
  const platform::Vector3 position = transform().position();
  const LevelManager* level = LevelManager::instance.Get();
  const platform::CarController* car = rcc.Get();
  if (held_ || !level || !car || !ControlsOn(*level) ||
      glm::distance(position, stuckAnchor_) > kStuckDistance) {
    stuckAnchor_ = position;
    stuckTime_ = 0;
    return;
  }
  // Standing still on purpose (waiting for a lifter, held on the brakes) is not being stuck:
  // only a car whose gas is down, or that reverses with no handbrake on, or that lies on its
  // side or roof or has no wheel on the ground, counts.
  const bool trying = std::abs(car->throttleInput()) > 0.1f ||
                      (car->brakeInput() > 0.1f && car->handbrakeInput() < 0.1f);
  const bool helpless = car->wheelsOnGround() == 0 || transform().up().y < 0.3f;
  if (!trying && !helpless) return;
  stuckTime_ += dt;
  if (stuckTime_ < kStuckSeconds) return;
  platform::Log::Info("Player: the car has not moved for ", kStuckSeconds,
                      " s; it counts as a crash");
  stuckTime_ = 0;
  Reset();
  stuckAnchor_ = transform().position();
}

void Player::Boost(float pushBelow, float fieldOfView, float dt) {
  if (!boolparticle) {
    ShowNitro(true);
    if (platform::RigidBody* rb = _rb.Get(); rb && glm::length(rb->velocity()) <= pushBelow) {
      rb->SetVelocity(transform().forward() * velocityPushFloat);
    }
    boolparticle = true;
  }
  if (platform::Camera* camera = Playercam.Get()) {
    const float t = std::clamp(2 * dt, 0.0f, 1.0f);
    camera->fieldOfView += (fieldOfView - camera->fieldOfView) * t;
  }
}

void Player::ShowNitro(bool on) {
  // The booster can change between two boosts, so the entry is looked up each time.
  const int booster = PreferenceKeys::SelectedBoosterOfCar.Get(world().services().preferences);
  if (booster < 0 || booster >= static_cast<int>(NitroParticle.size()) || !NitroParticle[booster]) {
    platform::Log::Error("Player: NitroParticle has no effect for booster ", booster, " !");
    return;
  }
  NitroParticle[booster]->SetActive(on);
}

// ---------------------------------------------------------------------------------------------
// Triggers.

void Player::OnTriggerEnter(platform::Collider& other) {
  platform::GameObject& hit = other.gameObject();
  LevelManager* level = LevelManager::instance.Get();
  if (!level) {
    platform::Log::Error("Player: no LevelManager in the scene; ", hit.tag(), " is ignored !");
    return;
  }
  if (hit.CompareTag("Coin")) OnCoin(*level, hit);
  if (hit.CompareTag("Magnet")) OnMagnet(*level, hit);
  if (hit.CompareTag("GiftBox")) OnGiftBox(*level, hit);
  if (hit.CompareTag("Nitro")) OnNitro(*level, hit);
  if (hit.CompareTag("ChangeCamera")) OnChangeCamera(hit);
  if (hit.CompareTag("Finish")) OnFinish(*level);
  if (hit.CompareTag("Crash")) Reset();
  if (hit.CompareTag("Start")) GameManager::Instance().TimeStart = true;
  if (hit.CompareTag("SavePoint")) OnSavePoint(*level, hit);
}

void Player::OnCoin(LevelManager& level, platform::GameObject& coin) {
  PlayOn(level.audiosource, level.coinscollect);
  level.CoinsCOunt += kCoinValue;
  world().Destroy(&coin);
}

void Player::OnMagnet(LevelManager& level, platform::GameObject& pickup) {
  PlayOn(level.audiosource, level.MagnetCollect);
  Vibrate();
  if (SaveData::Instance) {
    SaveData::Instance->Magnet = true;
    VEX_SaveLoad::SaveProgress();
  }
  ShowMessage(level, kMagnetMessage);
  Schedule("Delay", kMessageSeconds);
  world().Destroy(&pickup);
}

void Player::OnGiftBox(LevelManager& level, platform::GameObject& pickup) {
  PlayOn(level.audiosource, level.GiftBoxCollect);
  ShowMessage(level, kGiftMessage);
  level.CoinsCOunt += kGiftBoxValue;
  Schedule("Delay", kMessageSeconds);
  world().Destroy(&pickup);
}

void Player::OnNitro(LevelManager& level, platform::GameObject& pickup) {
  PlayOn(level.audiosource, level.NitroCollect);
  ShowMessage(level, kNitroMessage);
  if (platform::Image* gauge = level.BoastFiller.Get()) gauge->SetFillAmount(1);
  Schedule("Delay", kMessageSeconds);
  world().Destroy(&pickup);
}

void Player::OnChangeCamera(platform::GameObject& trigger) {
  // Game time runs at half speed, so the course camera stays up 4 s of real time.
  world().time().SetTimeScale(kSlowMotion);
  platform::Transform& t = trigger.transform();
  ScndCam = t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
  if (ScndCam) {
    ScndCam->SetActive(true);
  } else {
    platform::Log::Error("Player: the camera trigger ", trigger.name(), " holds no camera !");
  }
  Schedule("CamDelay", kCourseCameraSeconds);
}

void Player::OnFinish(LevelManager& level) {
  Vibrate();
  if (RaceRankingLink* ranking = RaceRankingLink::Find(world())) ranking->StopUpdatingRanks();
  Show(level.resetbtn, false);
  GameManager::Instance().Drag = true;
  // Out of the player's hands: the car slides to a stop, handbrake on and wheels turned.
  platform::CarController* car = rcc.Get();
  if (car) car->SetPlayerControl(false);
  if (platform::RigidBody* rb = _rb.Get()) rb->SetDrag(kFinishDrag);
  if (car) {
    car->SetHandbrakeInput(1);
    car->SetSteerInput(1);
    car->SetPlayerControl(false);
    car->SetExternallyControlled(true);
  }
  if (platform::GameObject* camera = level.CarPlayer_Cam.Get()) {
    if (auto* chase = camera->GetComponent<platform::ChaseCamera>()) chase->ClearTarget();
    camera->transform().SetParent(nullptr);
  }
  Schedule("Sparkle", kSparkleDelay);
}

void Player::OnSavePoint(LevelManager& level, platform::GameObject& point) {
  PlayOn(level.audiosource, level.CHeckpoint);
  ShowMessage(level, kSavePointMessage);
  Saveposition = point.transform().position();
  Saverotation = point.transform().rotation();
  world().Destroy(&point);
  Schedule("Delay", kMessageSeconds);
}

void Player::ShowMessage(LevelManager& level, int message) {
  Show(level.Magnet, message == kMagnetMessage);
  Show(level.Gift, message == kGiftMessage);
  Show(level.Nitro, message == kNitroMessage);
  Show(level.SavePoint, message == kSavePointMessage);
}

// ---------------------------------------------------------------------------------------------
// Scheduled steps.

void Player::Delay() {
  if (LevelManager* level = LevelManager::instance.Get()) {
    Show(level->SavePoint, false);
    Show(level->Magnet, false);
    Show(level->Gift, false);
    Show(level->Nitro, false);
  }
}

void Player::CamDelay() {
  world().time().SetTimeScale(1);
  Show(ScndCam, false);
  if (LevelManager* level = LevelManager::instance.Get(); level && level->audiosource) {
    level->audiosource->Stop();
  }
  // The effect goes but its shown mark stays: a boost still held does not bring it back.
  ShowNitro(false);
}

void Player::Sparkle() {
  Show(VehicleCam, false);
  if (LevelManager* level = LevelManager::instance.Get()) {
    Show(level->GamePlayBG, false);
    PlayOn(level->audiosource, level->party_popper);
  }
  if (transform().childCount() > 0) {
    transform().GetChild(0)->gameObject().SetActive(true);
  } else {
    platform::Log::Error("Player: the car has no celebration effect !");
  }
  Schedule("TaskComp", kTaskDelay);
}

void Player::TaskComp() {
  if (LevelManager* level = LevelManager::instance.Get()) {
    level->OnCOmplete();
  } else {
    platform::Log::Error("Player: no LevelManager to report the course to !");
  }
}

void Player::Delay2() {
  if (LevelManager* level = LevelManager::instance.Get(); level && level->audiosource) {
    level->audiosource->Stop();
  }
  boast = false;
}

// ---------------------------------------------------------------------------------------------
// Resets and the end of the run.

void Player::Reset() {
  LevelManager* level = LevelManager::instance.Get();
  if (!level) {
    platform::Log::Error("Player: no LevelManager in the scene; the car has no lives !");
    return;
  }
  // Once the level is decided its result panel has the screen: a car that still rolls off the
  // course after a win (a target level leaves it in the player's hands) spends no life and
  // brings no revive offer up over the results.
  if (GameManager::Instance().LevelEnded()) return;
  if (level->live >= 1) {
    --level->live;
    if (level->life) level->life->SetText(std::to_string(level->live));
    PutBack();
    return;
  }
  if (RevivalPanneloption > 1) {
    GameOver();
    return;
  }
  // The car stays where it is, held still, until the player revives or refuses.
  ReviveController* revive = ReviveController::instance.Get();
  if (revive && revive->RevivePannel) {
    Hold(true);
    revive->RevivePannel->SetActive(true);
  } else {
    // Without a revive offer the player could neither revive nor refuse.
    platform::Log::Error("Player: no revive panel in the scene; the run ends !");
    GameOver();
  }
}

void Player::ResetRevive() {
  Hold(false);
  PutBack();
}

void Player::Hold(bool on) {
  if (on == held_) return;
  held_ = on;
  platform::RigidBody* rb = _rb.Get();
  if (rb) {
    rb->SetVelocity(platform::Vector3(0));
    rb->SetAngularVelocity(platform::Vector3(0));
    rb->SetIsKinematic(on);
  }
  if (platform::CarController* car = rcc.Get()) {
    if (on) {
      heldPlayerControl_ = car->playerControl();
      car->SetPlayerControl(false);
    } else {
      car->SetPlayerControl(heldPlayerControl_);
    }
  }
}

void Player::PutBack() {
  if (platform::ChaseCamera* camera = VehicleCamera()) camera->SetTarget(rcc.Get());
  if (platform::RigidBody* rb = _rb.Get()) {
    rb->SetVelocity(platform::Vector3(0));
    rb->SetAngularVelocity(platform::Vector3(0));
  }
  transform().SetPositionAndRotation(Saveposition, Saverotation);
}

void Player::GameOver() {
  RevivalPanneloption = 0;
  if (platform::ChaseCamera* camera = VehicleCamera()) camera->ClearTarget();
  Vibrate();
  GameManager::Instance().GameLoose(0);
}

void Player::Vibrate() {
  if (SaveData::Instance && SaveData::Instance->vibrationOn) world().services().device.Vibrate();
}

platform::ChaseCamera* Player::VehicleCamera() const {
  platform::GameObject* rig = VehicleCam.Get();
  return rig ? rig->GetComponent<platform::ChaseCamera>() : nullptr;
}
