// PlayerFx: magnet and booster effects, the pooled explosion.
#include "endless/PlayerFx.h"

#include "endless/GameplayController.h"
#include "endless/PlayerFollowCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"

// Keeps the magnet and booster particles in step with the run by polling the controller each frame
// and comparing its state with whether the effect is playing. OnFrame therefore calls Play and
// Stop on a change only, and a missing controller counts as both powers being off. Explosions are
// separate: they are spawned on request, whatever the run's state.
STUNT_REGISTER_COMPONENT(PlayerFx, "PlayerFx")

void PlayerFx::Describe(platform::TypeBuilder<PlayerFx>& t) {
  t.Method("PlayMagnetActiveEffect", &PlayerFx::PlayMagnetActiveEffect);
}

void PlayerFx::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("magnetActiveFx", magnetActiveFx);
  v("boostActiveFx", boostActiveFx);
  v("shieldActiveFx", shieldActiveFx);
  v("FlyingParticle", FlyingParticle);
  v("Nitro", Nitro);
  v("trafficHitExplosionEffect", trafficHitExplosionEffect);
  v("source", source);
  v("playerCam", playerCam);
}

void PlayerFx::OnStart() {
  // The first child's audio source replaces a loaded one; without a child the loaded one stays.
  if (platform::Transform* first = transform().GetChild(0)) {
    source = first->gameObject().GetComponent<platform::AudioSource>();
  }
  playerCam = world().FindFirst<PlayerFollowCamera>();
}

void PlayerFx::OnFrame() {
  const GameplayController* run = GameplayController::Instance.Get();
  const bool magnet = run && run->IsMagnetActive();
  const bool booster = run && run->IsBoosterActive();
  if (platform::ParticleSystem* fx = magnetActiveFx.Get()) {
    if (magnet && !fx->isPlaying()) fx->Play();
    if (!magnet && fx->isPlaying()) fx->Stop();
  }
  if (platform::ParticleSystem* fx = boostActiveFx.Get()) {
    // The sound hangs on the particle state, so it plays once per start, and not at all without
    // boostActiveFx.
    if (booster && !fx->isPlaying()) {
      fx->Play();
      if (source) source->PlayOneShot(Nitro.Get());
    } else if (!booster && fx->isPlaying()) {
      fx->Stop();
      if (source) source->Stop();
    }
  }
}

void PlayerFx::SpawnExplosionEffect(const platform::Vector3& spawnPosition) {
  const platform::Template* effect = trafficHitExplosionEffect.Get();
  if (!effect) {
    platform::Log::Warning("PlayerFx: no traffic hit explosion effect !");
    return;
  }
  world().System<platform::PoolRegistry>().Get("Effects").Spawn(*effect, spawnPosition,
                                                                platform::math::Identity());
}

// Holds only until the next OnFrame, which stops or restarts the effect if the controller
// disagrees.
void PlayerFx::PlayMagnetActiveEffect(bool active) {
  platform::ParticleSystem* fx = magnetActiveFx.Get();
  if (!fx) return;
  if (active) {
    fx->Play();
  } else {
    fx->Stop();
  }
}
