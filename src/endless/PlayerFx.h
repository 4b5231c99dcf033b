// PlayerFx: the endless car's effects — the magnet and booster glows while those run (with the
// nitro sound when the booster starts), the shield flash of a landing, the flight particles and
// the explosion spawned from the effect pool where the car wrecks traffic.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/fx/AudioClip.h"
#include "platform/fx/AudioSource.h"
#include "platform/fx/ParticleSystem.h"

class PlayerFollowCamera;

class PlayerFx : public platform::Component {
  STUNT_COMPONENT(PlayerFx, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<PlayerFx>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  /// A copy of the explosion from the pool "Effects" at the position, unrotated.
  void SpawnExplosionEffect(const platform::Vector3& spawnPosition);
  void PlayMagnetActiveEffect(bool active);

  platform::Ref<platform::ParticleSystem> magnetActiveFx;
  platform::Ref<platform::ParticleSystem> boostActiveFx;
  platform::Ref<platform::ParticleSystem> shieldActiveFx;
  platform::Ref<platform::GameObject> FlyingParticle;
  platform::AudioClipRef Nitro;
  platform::TemplateRef trafficHitExplosionEffect;
  platform::Ref<platform::AudioSource> source;
  platform::Ref<PlayerFollowCamera> playerCam;
};
