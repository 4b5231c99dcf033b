// TrafficCarBehaviour: straight driving, the end of the road, the crash into the player.
#include "endless/TrafficCarBehaviour.h"

#include "career/LevelManager.h"
#include "endless/TrafficSpawner.h"
#include "game/GameManager.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/AudioSource.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/fx/TweenAnimation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/services/Services.h"

// Moves the car every frame until it leaves the road or crashes. A trigger tagged EndOfRoad or a
// call to OnDestroyCar gives the car back, while a crash into the player freezes the player's
// body, reports the loss and later hides the player's car. The delayed steps are scheduled by
// method name and find their objects in playerRb and destroyercar.
STUNT_REGISTER_COMPONENT(TrafficCarBehaviour, "TrafficCarBehaviour")

namespace {
constexpr float kHideCarAfter = 2;
constexpr float kBehaviourWreckShown = 0.2f;
}  // namespace

// SoundDelay and DestroyCarfalse are scheduled by these strings, so a rename has to change both
// places.
void TrafficCarBehaviour::Describe(platform::TypeBuilder<TrafficCarBehaviour>& t) {
  t.Method("SoundDelay", &TrafficCarBehaviour::SoundDelay)
      .Method("OnDestroyCar", &TrafficCarBehaviour::OnDestroyCar)
      .Method("DestroyCarfalse", &TrafficCarBehaviour::DestroyCarfalse);
}

void TrafficCarBehaviour::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("CarSpeed", CarSpeed);
  v("DestroyCar", DestroyCar);
  v("GlassBreakSound", GlassBreakSound);
  v("Items", Items);
}

void TrafficCarBehaviour::OnFrame() {
  // Scaled by the frame time: 15 m/s at 60 frames a second is 0.25 m a frame.
  transform().Translate({0, 0, CarSpeed * world().time().deltaTime()});
}

void TrafficCarBehaviour::ReturnToPool() {
  platform::Pool* pool = world().System<platform::PoolRegistry>().Find(TrafficSpawner::kPoolName);
  // A car that the pool does not hold as spawned cannot go back to it and is destroyed instead.
  if (pool && pool->IsSpawned(gameObject())) {
    pool->Despawn(gameObject());
  } else {
    world().Destroy(&gameObject());
  }
}

void TrafficCarBehaviour::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("EndOfRoad")) ReturnToPool();
}

void TrafficCarBehaviour::OnCollisionEnter(const platform::Collision& collision) {
  if (Items || !collision.collider) return;
  // The touched collider may belong to a part of the car, so the tag is checked on the object that
  // owns the body.
  platform::RigidBody* body =
      collision.collider->gameObject().GetComponentInParent<platform::RigidBody>();
  if (!body || !body->gameObject().CompareTag("Player")) return;
  LevelManager* level = LevelManager::instance.Get();
  if (level && level->GlassCrackImg) level->GlassCrackImg->SetActive(true);
  GameManager& gm = GameManager::Instance();
  // The flag limits sound and vibration to the first crash until it is reset; the cracked glass,
  // the shake and the loss do not depend on it.
  if (!gm.Crash) {
    if (auto* source = GetComponent<platform::AudioSource>())
      source->PlayOneShot(GlassBreakSound.Get());
    gm.Crash = true;
    if (SaveData::Instance && SaveData::Instance->vibrationOn) world().services().device.Vibrate();
  }
  if (level && level->endlessPlayer_Cam) {
    if (auto* shake = level->endlessPlayer_Cam->GetComponent<platform::TweenAnimation>())
      shake->Play();
  }
  SetEnabled(false);
  // A kinematic body no longer responds to forces, so the impact cannot throw the car about before
  // it is hidden.
  body->SetIsKinematic(true);
  playerRb = body;
  gm.GameLoose(0);
  Schedule("SoundDelay", kHideCarAfter);
}

void TrafficCarBehaviour::SoundDelay() {
  // Looked up again because the car may be gone by the time the delay ends.
  if (platform::RigidBody* body = playerRb.Get()) body->gameObject().SetActive(false);
}

void TrafficCarBehaviour::OnDestroyCar() {
  if (LevelManager* level = LevelManager::instance.Get()) level->EndlessReward();
  if (const platform::Template* wreck = DestroyCar.Get()) {
    destroyercar = world().System<platform::PoolRegistry>().Get("Effects").Spawn(
        *wreck, transform().position(), transform().rotation());
  }
  Schedule("DestroyCarfalse", kBehaviourWreckShown);
  // Comes after the spawn because the wreck takes its pose from this car while it is still on the
  // road.
  ReturnToPool();
}

void TrafficCarBehaviour::DestroyCarfalse() {
  platform::GameObject* wreck = destroyercar.Get();
  platform::Pool* effects = world().System<platform::PoolRegistry>().Find("Effects");
  // The wreck may already be back in its pool, so only one still spawned is handed in.
  if (wreck && effects && effects->IsSpawned(*wreck)) effects->Despawn(*wreck);
}
