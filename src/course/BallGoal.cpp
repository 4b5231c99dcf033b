// BallGoal: the goal, the celebration and the report.
#include "course/BallGoal.h"

#include "career/LevelManager.h"
#include "course/CourseCar.h"
#include "game/GameManager.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"

STUNT_REGISTER_COMPONENT(BallGoal, "BallGoal")

void BallGoal::Describe(platform::TypeBuilder<BallGoal>& t) {
  t.Method("Scored", &BallGoal::Scored);
}

void BallGoal::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("Sparkls", Sparkls);
  v("Announcement", Announcement);
  v.Runtime("scored", scored);
}

void BallGoal::OnTriggerEnter(platform::Collider& other) {
  if (scored || !CourseCar::Body(other, kBallTag)) return;
  scored = true;
  if (platform::GameObject* sparkles = Sparkls.Get()) {
    sparkles->SetActive(true);
    if (auto* fx = sparkles->GetComponent<platform::ParticleSystem>()) fx->Play();
  }
  if (platform::GameObject* line = Announcement.Get()) line->SetActive(true);
  // The car that scored celebrates (its first child), as at a finish line.
  if (platform::GameObject* car = world().FindWithTag("Player");
      car && car->transform().childCount() > 0) {
    car->transform().GetChild(0)->gameObject().SetActive(true);
  }
  Schedule("Scored", kReportDelay);
}

void BallGoal::Scored() {
  // Through the level scene manager, so the driving controls go as at a finish; without one
  // (a bare test scene) straight to the game state.
  if (LevelManager* level = LevelManager::instance.Get()) {
    level->OnCOmplete();
  } else {
    GameManager::Instance().TaskComplete();
  }
}
