// Pickups: taking coins, bolts and magnets; the magnet pull; the respawn.
#include "endless/Pickups.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "endless/GameplayController.h"
#include "endless/PlayerControl.h"
#include "endless/VehicleUtils.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

// Lets the player's car collect a pickup by touching it, and pulls magnet-attractable ones towards
// the car first. OnFrame starts MoveTowardsTarget when the magnet runs and the car is near;
// OnTriggerEnter ends that flight, pays out by type and hides the object; Respawn undoes both. The
// flags consumed and isMoving keep these stages apart, and the parent and local position saved in
// OnCreate lead the pickup back to its place.
STUNT_REGISTER_COMPONENT(Pickups, "Pickups")

const platform::EnumInfo& DescribeEnum(PickupsType*) {
  static const platform::EnumInfo info{"PickupsType", {{"COIN", 0}, {"BOLT", 1}, {"MAGNET", 2}}};
  return info;
}

namespace {
/// The object that carries the touching collider: its rigid body's, else its own.
platform::GameObject& Carrier(platform::Collider& collider) {
  platform::RigidBody* body = collider.attachedRigidbody();
  return body ? body->gameObject() : collider.gameObject();
}
}  // namespace

void Pickups::Describe(platform::TypeBuilder<Pickups>& t) {
  t.Method("Respawn", &Pickups::Respawn)
      .Method("MoveTowardsTarget", &Pickups::MoveTowardsTarget)
      .Method("OnCoinPicked", &Pickups::OnCoinPicked)
      .Method("OnBoltPicked", &Pickups::OnBoltPicked)
      .Method("OnMagnetPicked", &Pickups::OnMagnetPicked);
}

void Pickups::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("pickupsType", pickupsType);
  v("pickupValue", pickupValue);
  v("destroyUponUse", destroyUponUse);
  v("respawn", respawn);
  v("respawnAfter", respawnAfter);
  v("attractableWithMagnet", attractableWithMagnet);
  v("attractableRadius", attractableRadius);
  v("pickupEffect", pickupEffect);
  v("effectSpawnOffset", effectSpawnOffset);
  v.Runtime("consumed", consumed);
  v.Runtime("isMoving", isMoving);
}

void Pickups::OnCreate() {
  audioPlayer = GetComponent<platform::AudioSource>();
  platform::Transform* parent = transform().parent();
  thisParent = parent ? &parent->gameObject() : nullptr;
  // Taken before any flight, because MoveTowardsTarget detaches the pickup and changes its
  // position.
  initialLocalPos = transform().localPosition();
}

void Pickups::OnStart() {
  if (!attractableWithMagnet) return;
  // The run's car, as the run controller placed it; a search of the scene (one per pickup, and
  // a road holds hundreds) only when the controller has none to give.
  const GameplayController* run = GameplayController::Instance.Get();
  platform::GameObject* car = run ? run->player.Get() : nullptr;
  // The controller's car is used only if it is tagged and active; otherwise the search decides.
  if (!car || !car->CompareTag("Player") || !car->activeInHierarchy()) {
    car = world().FindWithTag("Player");
  }
  if (car) player = car->GetComponent<PlayerControl>();
}

void Pickups::OnFrame() {
  if (consumed || !attractableWithMagnet || isMoving) return;
  // A road holds hundreds of pickups and the magnet is mostly off: ask about it first.
  const GameplayController* run = GameplayController::Instance.Get();
  if (!run || !run->IsMagnetActive() || !player) return;
  const float gap = glm::length(player->transform().position() - transform().position());
  if (gap <= attractableRadius) StartRoutine(MoveTowardsTarget());
}

platform::Routine Pickups::MoveTowardsTarget() {
  isMoving = true;
  // Detached, the pickup no longer follows its old parent while it flies.
  transform().SetParent(nullptr);
  float speed = 0.01f;
  while (isMoving && player) {
    const platform::Vector3 to = player->transform().position();
    const platform::Vector3 at = transform().position();
    // Stopping here leaves isMoving set, so OnFrame does not start a second flight while the
    // pickup waits for the contact.
    if (glm::length(to - at) <= 0.1f) break;
    // The factor grows tenfold for each frame in which the pickup lies behind the car: 0.01, 0.1,
    // 1 and so on. A car driving away is thus caught within a few frames.
    if (at.z < to.z) speed *= 10;
    const float dt = world().time().deltaTime();
    // The share of the remaining gap covered in this frame. The clamp stops the growing factor
    // from carrying the pickup past the car: at 1 it lands exactly on it.
    const float k = std::clamp(dt * player->currentSpeed * VehicleUtils::ToKmh * speed, 0.0f, 1.0f);
    transform().SetPosition(glm::mix(at, to, k));
    co_await platform::NextFrame();
  }
  co_await platform::NextFrame();
}

void Pickups::OnTriggerEnter(platform::Collider& other) {
  if (consumed || !Carrier(other).CompareTag("Player")) return;
  platform::Log::Info("Player");
  if (platform::AudioSource* source = audioPlayer.Get()) {
    platform::Log::Info("Play");
    source->Play();
  }
  // Set before the payout, so another collider of the same car touching the pickup pays nothing
  // more.
  consumed = true;
  if (attractableWithMagnet) {
    isMoving = false;
    // Ends a running flight, which would otherwise go on moving the pickup after it was taken.
    StopAllRoutines();
  }
  switch (pickupsType) {
    case PickupsType::MAGNET:
      OnMagnetPicked();
      break;
    case PickupsType::BOLT:
      OnBoltPicked();
      break;
    case PickupsType::COIN:
      OnCoinPicked();
      break;
  }
  if (const platform::Template* effect = pickupEffect.Get()) {
    world().System<platform::PoolRegistry>().Get("Effects").Spawn(
        *effect, transform().position() + effectSpawnOffset, platform::math::Identity());
  }
  if (destroyUponUse) {
    gameObject().SetActive(false);
    // The respawn is tied to hiding: with destroyUponUse off nothing is scheduled, and the pickup
    // stays consumed.
    if (respawn) Schedule("Respawn", respawnAfter);
  }
}

void Pickups::OnMagnetPicked() {
  if (GameplayController* run = GameplayController::Instance.Get()) {
    run->magnetLifeTime += pickupValue;
    // The maximum is the new total, not the value of this pickup: 4 left plus 10 gives 14 for
    // both.
    run->maxMagnetLifeTime = run->magnetLifeTime;
  }
}

void Pickups::OnBoltPicked() {
  GameplayController* run = GameplayController::Instance.Get();
  if (!run) return;
  run->boltsCollected += 1;
  // The count runs 1, 2, 3 and goes back to 0. The third bolt's own pickupValue sets the booster
  // time; the values of the first two are not used.
  if (run->boltsCollected == kBoltsPerBooster) {
    run->AddBoosterLifeTime(pickupValue);
    run->boltsCollected = 0;
  }
}

void Pickups::OnCoinPicked() {
  // Truncated once, so balance and run get the same amount: a value of 2.9 pays 2 to each.
  const int coins = static_cast<int>(pickupValue);
  if (SaveData::Instance) SaveData::Instance->AddCoins(coins);
  if (GameplayController* run = GameplayController::Instance.Get()) {
    run->CoinsCOunt += coins;
    run->UpdateCoins();
  }
}

void Pickups::Respawn() {
  consumed = false;
  isMoving = false;
  gameObject().SetActive(true);
  platform::GameObject* parent = thisParent.Get();
  // The parent must be back before the next line, as the saved position is relative to it. If the
  // parent is gone, the same numbers count from the scene's root.
  transform().SetParent(parent ? &parent->transform() : nullptr, false);
  transform().SetLocalPosition(initialLocalPos);
  StopAllRoutines();
}
