// Vehicle_AI: sideways slide, straightening, magnet effect.
#include "endless/Vehicle_AI.h"

#include <algorithm>

#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Math.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"

// Moves and straightens the endless car from a few shared flags. OnFrame slides it while moveleft
// or moveright is set, and clears both once GameManager's PlayerRotation is on; OnPhysicsStep then
// turns the car back to the identity rotation. The magnet runs off the saved Magnet flag, which
// OnFrame watches and MagnetDelay clears.
STUNT_REGISTER_COMPONENT(Vehicle_AI, "Vehicle_AI")

platform::Ref<Vehicle_AI> Vehicle_AI::instance;

namespace {
// Drops the static reference when the process state is reset, so it does not outlive the car it
// names.
const bool g_vehicleAIRegistered =
    platform::ProcessStatics::Register("Vehicle_AI", [] { Vehicle_AI::instance = nullptr; });
}  // namespace

void Vehicle_AI::Describe(platform::TypeBuilder<Vehicle_AI>& t) {
  t.Method("MagnetDelay", &Vehicle_AI::MagnetDelay);
}

void Vehicle_AI::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v.Runtime("moveleft", moveleft);
  v.Runtime("moveright", moveright);
  v("MoveLeftLimit", MoveLeftLimit);
  v("MoveRightLimit", MoveRightLimit);
  v("L_R_MoveSpeed", L_R_MoveSpeed);
  v("MagnetParticle", MagnetParticle);
}

void Vehicle_AI::OnStart() {
  instance = this;
}

void Vehicle_AI::OnFrame() {
  const float dt = world().time().deltaTime();
  const float x = transform().position().x;
  // The limit is tested before the step, so the last slide can carry the car slightly past it: up
  // to 8 * 0.02 = 0.16 units in a 0.02 s frame.
  if (moveleft && x > MoveLeftLimit) {
    transform().Translate(-platform::math::kRight * (L_R_MoveSpeed * dt));
    transform().Translate(platform::math::kForward * (kSlideCreep * dt));
  }
  if (moveright && x < MoveRightLimit) {
    transform().Translate(platform::math::kRight * (L_R_MoveSpeed * dt));
    transform().Translate(platform::math::kForward * (kSlideCreep * dt));
  }
  if (GameManager::Instance().PlayerRotation) {
    moveleft = false;
    moveright = false;
  }
  platform::GameObject* holder = MagnetParticle.Get();
  // Without a particle object the magnet still gets its timed end; only the effect is missing.
  auto* particles = holder ? holder->GetComponent<platform::ParticleSystem>() : nullptr;
  if (SaveData::Instance && SaveData::Instance->Magnet) {
    if (particles) particles->Play();
    Schedule("MagnetDelay", kMagnetSeconds);
  } else if (particles) {
    particles->Stop();
  }
}

void Vehicle_AI::OnPhysicsStep() {
  if (!GameManager::Instance().PlayerRotation) return;
  // Each step covers a share of the remaining turn, 8 * 0.02 = 0.16 at a 0.02 s step, so the car
  // eases in. The clamp stops a long step from overshooting, and normalize restores the unit
  // length that lerp loses.
  const float t = std::clamp(8 * world().time().fixedStep(), 0.0f, 1.0f);
  transform().SetRotation(
      glm::normalize(glm::lerp(transform().rotation(), platform::math::Identity(), t)));
}

void Vehicle_AI::MagnetDelay() {
  // With the flag cleared, the next OnFrame takes the other branch and stops the particles.
  if (SaveData::Instance) SaveData::Instance->Magnet = false;
}
