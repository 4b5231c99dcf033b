// CoinsScript: the pull and the endless mode's pickup.
#include "course/CoinsScript.h"

#include <algorithm>

#include "career/LevelManager.h"
#include "game/ModeNo.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/CollectAnimation.h"
#include "platform/physics/Collider.h"

// Draws a coin to the player's car while the saved magnet is on, and pays it out on contact in one
// game mode. The pull moves the transform directly and needs the car that FindCar keeps.
STUNT_REGISTER_COMPONENT(CoinsScript, "CoinsScript")

namespace {
constexpr float kPullRate = 12;
constexpr int kCoinValue = 10;
}  // namespace

void CoinsScript::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v.Runtime("PlayerPosition", PlayerPosition);
  v.Runtime("dist", dist);
}

void CoinsScript::FindCar() {
  // Called at creation and again at start, which catches a car that did not exist the first time.
  if (!PlayerPosition) PlayerPosition = world().FindWithTag("Player");
}

void CoinsScript::OnCreate() {
  FindCar();
}

void CoinsScript::OnStart() {
  FindCar();
}

void CoinsScript::OnPhysicsStep() {
  if (!SaveData::Instance || !SaveData::Instance->Magnet) return;
  const platform::GameObject* car = PlayerPosition.Get();
  if (!car) return;
  const platform::Vector3 target = car->transform().position();
  const platform::Vector3 at = transform().position();
  dist = glm::distance(at, target);
  if (dist >= kPullRadius) return;
  // A share of the remaining gap, so the coin slows as it nears: a 0.02 s step covers 0.24 of it,
  // taking 5 m to 3.8 m. The clamp stops a long step from overshooting the car.
  const float t = std::clamp(kPullRate * world().time().deltaTime(), 0.0f, 1.0f);
  transform().SetPosition(at + (target - at) * t);
}

void CoinsScript::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // In other modes the coin neither pays nor disappears here.
  if (!SaveData::Instance || SaveData::Instance->ModeNo != kDeathRace) return;
  if (auto* collect = world().FindFirst<platform::CollectAnimation>()) collect->Play(1);
  if (LevelManager* level = LevelManager::instance.Get()) {
    if (level->audiosource) level->audiosource->PlayOneShot(level->coinscollect.Get());
    level->CoinsCOunt += kCoinValue;
  }
  // The coin goes even without a level manager, in which case nothing is added to the count.
  world().Destroy(&gameObject());
}
