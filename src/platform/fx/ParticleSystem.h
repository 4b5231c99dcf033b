// ParticleSystem: a cheap emitter for the renderer. While playing it emits `emissionRate`
// particles per second (plus `burst` at each start of a cycle) for `duration` seconds, again and
// again when looping; each particle flies from the object's position in a cone of `shapeAngle`
// around its forward axis, falls with `gravity`, and dies after its lifetime. Particles live in a
// buffer sized once to `maxParticles`, so simulation never allocates. Play, Stop and IsAlive
// include the particle systems below this one. Simulated in game time, deterministically (a seeded
// generator).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/Ref.h"

namespace platform {

struct Particle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public Component {
  STUNT_COMPONENT(ParticleSystem, Component)

 public:
  static void Describe(TypeBuilder<ParticleSystem>& t);
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// Seconds of one emission cycle.
  float duration = 5;
  bool loop = true;
  bool playOnStart = true;
  /// Particles per second while emitting.
  float emissionRate = 10;
  /// Particles emitted at once at the start of each cycle.
  int burst = 0;
  int maxParticles = 1000;
  /// Seconds.
  float startLifetime = 5;
  /// Metres per second.
  float startSpeed = 5;
  /// Metres.
  float startSize = 1;
  Color startColor;
  /// Half-angle of the emission cone, degrees; 180 emits in every direction.
  float shapeAngle = 25;
  /// Multiplies the world's gravity (9.81 m/s² down).
  float gravity = 0;
  uint32_t seed = 1;

  /// Starts emitting (from the start of a cycle) here and in the systems below.
  void Play();
  /// Stops emitting; particles in flight live on. With `clear` they vanish too.
  void Stop(bool clear = false);
  /// Removes every particle at once (emission state unchanged).
  void Clear();
  /// Emitting now (this system only).
  bool isPlaying() const { return playing_; }
  /// Emitting or with particles left, here or in a system below.
  bool IsAlive() const;
  /// Emits `count` particles now.
  void Emit(int count);

  /// Every particle system enabled on an active object, for the renderer to walk each frame.
  static const std::vector<ParticleSystem*>& Enabled();
  /// Particles alive now, for the renderer: the first `particleCount()` entries.
  const Particle* particles() const { return pool_.data(); }
  int particleCount() const { return alive_; }

 private:
  void Simulate(float dt);
  void Spawn();
  float Random01();
  void CollectChildren();
  void PlaySelf();
  void StopSelf(bool clear);

  std::vector<Particle> pool_;
  int alive_ = 0;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 1;
  std::vector<Ref<ParticleSystem>> children_;
  EnabledList<ParticleSystem>::Slot enabledSlot_;
};

}  // namespace platform
