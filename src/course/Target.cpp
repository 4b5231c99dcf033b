// Target: the stop, the celebration and the report.
#include "course/Target.h"

#include "career/LevelManager.h"
#include "course/CourseCar.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

// Ends a target level in timed steps. OnTriggerEnter takes control from the car and brakes it,
// then schedules Sparkle, which schedules TaskComp, which reports to GameManager. Player carries
// the car from the first step to the second.
STUNT_REGISTER_COMPONENT(Target, "Target")

namespace {
constexpr float kStopDrag = 1.5f;
constexpr float kSparkleDelay = 1.4f;
constexpr float kTaskDelay = 1.5f;
}  // namespace

void Target::Describe(platform::TypeBuilder<Target>& t) {
  // These strings are the ones given to Schedule below, so a renamed step has to change in both
  // places.
  t.Method("Sparkle", &Target::Sparkle).Method("TaskComp", &Target::TaskComp);
}

void Target::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Sparkls", Sparkls);
  v.Runtime("Player", Player);
}

void Target::OnTriggerEnter(platform::Collider& other) {
  platform::RigidBody* body = CourseCar::Body(other);
  if (!body) return;
  // This is the object of the collider itself, while the controller is looked up through its
  // parents; Sparkle later switches on the first child of this object.
  Player = &other.gameObject();
  if (LevelManager* level = LevelManager::instance.Get()) {
    if (level->resetbtn) level->resetbtn->SetActive(false);
    if (level->CarPlayer_Cam) level->CarPlayer_Cam->SetActive(false);
  } else {
    platform::Log::Error("Target: no LevelManager in the scene !");
  }
  if (auto* car = other.gameObject().GetComponentInParent<platform::CarController>()) {
    car->SetPlayerControl(false);
    body->SetDrag(kStopDrag);
    car->SetPlayerControl(false);
    car->SetExternallyControlled(true);
    car->SetHandbrakeInput(1);
    car->SetSteerInput(1);
  }
  Schedule("Sparkle", kSparkleDelay);
}

void Target::Sparkle() {
  if (platform::GameObject* car = Player.Get(); car && car->transform().childCount() > 0) {
    car->transform().GetChild(0)->gameObject().SetActive(true);
  }
  if (platform::GameObject* sparkles = Sparkls.Get()) {
    sparkles->SetActive(true);
    if (auto* fx = sparkles->GetComponent<platform::ParticleSystem>()) fx->Play();
  }
  // Chained from here rather than from the hit, so the report comes 1.4 + 1.5 = 2.9 s after it.
  Schedule("TaskComp", kTaskDelay);
}

void Target::TaskComp() {
  GameManager::Instance().TaskComplete();
}
