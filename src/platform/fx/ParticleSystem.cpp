// ParticleSystem: emission and simulation.
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

// Emits particles into a fixed buffer and moves them each frame. The first alive_ entries of pool_
// are the living ones: Spawn appends there, Simulate fills gaps from the end, and Clear just
// resets the count. OnCreate must size the buffer before anything can spawn, so PlaySelf calls it
// if that has not happened. The public Play and Stop act on this system and on the list gathered
// in children_, while enabling and disabling touch this system alone.
STUNT_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem")

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::Stop);
  t.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Reflect(FieldVisitor& v) {
  v("duration", duration);
  v("loop", loop);
  v("playOnStart", playOnStart);
  v("emissionRate", emissionRate);
  v("burst", burst);
  v("maxParticles", maxParticles);
  v("startLifetime", startLifetime);
  v("startSpeed", startSpeed);
  v("startSize", startSize);
  v("startColor", startColor);
  v("shapeAngle", shapeAngle);
  v("gravity", gravity);
  // The seed passes through an int and is copied back, so a visitor that writes the field takes
  // effect.
  int s = static_cast<int>(seed);
  v("seed", s);
  seed = static_cast<uint32_t>(s);
}

void ParticleSystem::OnCreate() {
  pool_.resize(static_cast<size_t>(std::clamp(maxParticles, 0, 100000)));
  // Xorshift never leaves zero, so a zero seed becomes 1.
  rng_ = seed ? seed : 1;
  CollectChildren();
}

void ParticleSystem::CollectChildren() {
  children_.clear();
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    if (p != this) children_.emplace_back(p);
  }
}

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
  return EnabledList<ParticleSystem>::Items();
}

void ParticleSystem::OnEnable() {
  EnabledList<ParticleSystem>::Add(this, enabledSlot_);
  // Each time the object is shown again (a pooled effect, say) it plays from the start.
  if (playOnStart) PlaySelf();
}

void ParticleSystem::OnDisable() {
  EnabledList<ParticleSystem>::Remove(enabledSlot_);
  StopSelf(true);
}

// Particles of an earlier play stay in flight, because only the cycle and the emission remainder
// are reset.
void ParticleSystem::PlaySelf() {
  if (pool_.empty() && maxParticles > 0) OnCreate();
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

void ParticleSystem::StopSelf(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Play() {
  PlaySelf();
  for (auto& c : children_) {
    // PlaySelf rather than Play, so a child does not start its own children_ a second time.
    if (ParticleSystem* p = c.Get()) p->PlaySelf();
  }
}

void ParticleSystem::Stop(bool clear) {
  StopSelf(clear);
  for (auto& c : children_) {
    if (ParticleSystem* p = c.Get()) p->StopSelf(clear);
  }
}

void ParticleSystem::Clear() {
  alive_ = 0;
}

bool ParticleSystem::IsAlive() const {
  if (playing_ || alive_ > 0) return true;
  for (auto& c : children_) {
    const ParticleSystem* p = c.Get();
    // The enabled check keeps a disabled child, whose playing_ Play may have set, from holding the
    // answer true.
    if (p && p->isActiveAndEnabled() && (p->playing_ || p->alive_ > 0)) return true;
  }
  return false;
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, deterministic from the seed.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
  return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  // A full buffer drops the new particle silently.
  if (alive_ >= static_cast<int>(pool_.size())) return;
  Particle& p = pool_[static_cast<size_t>(alive_++)];
  const Transform& t = transform();
  // A direction in the cone: uniform in angle about the axis, up to the half-angle.
  const float half = glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f));
  // The square root favours wide angles as the cone's ring grows: with a half-angle of 25 degrees,
  // a draw of 0.25 gives 12.5.
  const float theta = half * std::sqrt(Random01());
  const float phi = 2 * float(M_PI) * Random01();
  const Vector3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                      std::cos(theta)};
  p.position = t.position();
  p.velocity = t.rotation() * local * startSpeed;
  p.color = startColor;
  p.size = startSize;
  p.age = 0;
  p.lifetime = std::max(startLifetime, 1e-3f);
}

void ParticleSystem::Simulate(float dt) {
  const Vector3 fall{0, -9.81f * gravity * dt, 0};
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, because the particle moved here still needs its own step.
      p = pool_[static_cast<size_t>(--alive_)];  // the last takes its place
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  cycleTime_ += dt;
  float emitTime = dt;
  if (cycleTime_ >= duration) {
    if (loop && duration > 0) {
      // Keeps the overrun: 5.2 s into a 5 s cycle becomes 0.2. A step spanning several cycles
      // still bursts once.
      cycleTime_ = std::fmod(cycleTime_, duration);
      Emit(burst);
    } else {
      // Only the part of the step inside the cycle emits: 4.9 s plus a 0.3 s step leaves 0.1 s.
      emitTime -= cycleTime_ - duration;
      playing_ = false;
    }
  }
  // Fractions carry over: at 10 per second, steps of 0.04 s add 0.4 each, so the third reaches
  // 1.2, emits one and keeps 0.2.
  emitDebt_ += std::max(0.0f, emissionRate) * std::max(0.0f, emitTime);
  const int n = static_cast<int>(emitDebt_);
  emitDebt_ -= float(n);
  Emit(n);
}

void ParticleSystem::OnFrame() {
  Simulate(world().time().deltaTime());
}

}  // namespace platform
