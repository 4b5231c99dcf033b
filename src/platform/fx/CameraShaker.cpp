// CameraShaker: fades, noise and the pose offset.
#include "platform/fx/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

// Sums the running shakes into one position and rotation offset and lays it over the object's
// local pose. Add gives a shake its id and its starting place in the noise; OnAfterFrame then
// takes the previous offset off, moves the fades, samples the noise, drops finished shakes and
// applies the new sum. Handles look their shake up by id on each call, so they do nothing once it
// has been removed.
STUNT_REGISTER_COMPONENT(CameraShaker, "CameraShaker")

namespace {

uint32_t Hash(int32_t x, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

/// 1-D gradient noise in about -1..1: smooth, zero at whole numbers, repeatable from the seed.
float Noise(float x, uint32_t seed) {
  const float fl = std::floor(x);
  const int32_t i = static_cast<int32_t>(fl);
  const float f = x - fl;
  // The low 16 bits become a slope from -1 (for 0) to 1 (for 65535).
  const float g0 = float(Hash(i, seed) & 0xFFFF) / 32767.5f - 1;
  const float g1 = float(Hash(i + 1, seed) & 0xFFFF) / 32767.5f - 1;
  // This curve is flat at both ends of the cell, so the noise passes whole numbers without a kink.
  const float fade = f * f * f * (f * (f * 6 - 15) + 10);
  // Each end's slope gives a line through zero at that end, and the fade blends the two. With
  // slopes 1 and -1, the middle of the cell gives 2 * 0.5 = 1.
  return 2 * (g0 * f + (g1 * (f - 1) - g0 * f) * fade);
}

}  // namespace

void CameraShaker::Reflect(FieldVisitor& v) {
  v("defaultPositionInfluence", defaultPositionInfluence);
  v("defaultRotationInfluence", defaultRotationInfluence);
  v("seed", seed);
}

void CameraShaker::OnCreate() {
  noiseOffset_ = float(Hash(seed, 7u) % 1000u) + 0.5f;
}

ShakeHandle CameraShaker::Add(Shake shake) {
  shake.id = nextId_++;
  // Each shake starts 37.17 further along the noise than the one before, so shakes running
  // together do not move in step.
  shake.tick = noiseOffset_ + float(shake.id) * 37.17f;
  shakes_.push_back(shake);
  return ShakeHandle(this, shake.id);
}

ShakeHandle CameraShaker::ShakeOnce(float m, float r, float in, float out) {
  return ShakeOnce(m, r, in, out, defaultPositionInfluence, defaultRotationInfluence);
}

ShakeHandle CameraShaker::ShakeOnce(float m, float r, float in, float out, const Vector3& pos,
                                    const Vector3& rot) {
  Shake s;
  s.magnitude = m;
  s.roughness = r;
  s.fadeInTime = in;
  s.fadeOutTime = out;
  s.positionInfluence = pos;
  s.rotationInfluence = rot;
  // Without a fade-in the shake starts at full strength and is already fading out.
  s.fade = in > 0 ? 0 : 1;
  s.fadingIn = in > 0;
  s.fadingOut = in <= 0;
  return Add(s);
}

ShakeHandle CameraShaker::StartShake(float m, float r, float in) {
  return StartShake(m, r, in, defaultPositionInfluence, defaultRotationInfluence);
}

ShakeHandle CameraShaker::StartShake(float m, float r, float in, const Vector3& pos,
                                     const Vector3& rot) {
  Shake s;
  s.magnitude = m;
  s.roughness = r;
  s.fadeInTime = in;
  s.positionInfluence = pos;
  s.rotationInfluence = rot;
  // Sustain keeps the end of the fade-in from starting a fade-out, so the shake holds until its
  // handle ends it.
  s.sustain = true;
  s.fade = in > 0 ? 0 : 1;
  s.fadingIn = in > 0;
  return Add(s);
}

// The pointer goes into the vector, so it must not be kept across an Add or the erase in
// OnAfterFrame.
CameraShaker::Shake* CameraShaker::Find(uint32_t id) {
  for (Shake& s : shakes_) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

ShakeState CameraShaker::StateOf(const Shake& s) {
  // The flags are tested before the fade level, since a new shake has fade 0 and would otherwise
  // count as inactive and be erased.
  if (s.fadingIn) return ShakeState::FadingIn;
  if (s.fadingOut) return ShakeState::FadingOut;
  if (s.fade <= 0) return ShakeState::Inactive;
  return ShakeState::Sustained;
}

void CameraShaker::RemoveOffset() {
  if (!applied_) return;
  applied_ = false;
  Transform& t = transform();
  // Someone else set the pose since we shook it: theirs is the base now.
  if (t.localPosition() != leftPosition_ || t.localRotation() != leftRotation_) return;
  // The base pose is put back exactly, so no rounding builds up over frames.
  t.SetLocalPosition(basePosition_);
  t.SetLocalRotation(baseRotation_);
}

void CameraShaker::OnDisable() {
  RemoveOffset();
  appliedPosition_ = appliedRotation_ = Vector3(0);
}

void CameraShaker::OnAfterFrame() {
  // This has to come before the base pose is read below, or the old offset would become part of
  // the base and the camera would drift.
  RemoveOffset();
  const float dt = world().time().deltaTime();
  Vector3 pos(0), rot(0);
  const uint32_t seedBits = static_cast<uint32_t>(seed);
  for (Shake& s : shakes_) {
    if (s.fadingIn) {
      // The step is a share of the full fade: with 0.5 seconds and a frame of 0.02, the fade rises
      // by 0.04.
      s.fade = s.fadeInTime > 0 ? s.fade + dt / s.fadeInTime : 1;
      if (s.fade >= 1) {
        s.fade = 1;
        s.fadingIn = false;
        s.fadingOut = !s.sustain;
      }
    } else if (s.fadingOut) {
      s.fade = s.fadeOutTime > 0 ? s.fade - dt / s.fadeOutTime : 0;
      if (s.fade <= 0) {
        s.fade = 0;
        s.fadingOut = false;
      }
    }
    if (s.fade <= 0 && !s.fadingIn) continue;
    // Roughness scales how far along the noise each second moves.
    s.tick += dt * s.roughness;
    const float amount = s.magnitude * s.fade;
    // One noise line is read at three distant places, so the axes move independently without
    // needing three seeds.
    const Vector3 n{Noise(s.tick, seedBits), Noise(s.tick + 101.3f, seedBits),
                    Noise(s.tick + 211.7f, seedBits)};
    pos += n * amount * s.positionInfluence;
    rot += n * amount * s.rotationInfluence;
  }
  shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                               [](const Shake& s) {
                                 // Shakes kept by SetDeleteOnInactive(false) stay in the list at
                                 // fade 0, where their handles can start them again.
                                 return s.deleteOnInactive && StateOf(s) == ShakeState::Inactive;
                               }),
                shakes_.end());
  appliedPosition_ = pos;
  appliedRotation_ = rot;
  if (pos == Vector3(0) && rot == Vector3(0)) return;
  Transform& t = transform();
  appliedQuat_ = math::FromEuler(rot);
  basePosition_ = t.localPosition();
  baseRotation_ = t.localRotation();
  t.SetLocalPosition(t.localPosition() + pos);
  // Multiplying on the right turns the camera about its own axes, whatever way the base rotation
  // faces.
  t.SetLocalRotation(t.localRotation() * appliedQuat_);
  // The pose is read back from the transform because RemoveOffset compares it exactly; a value
  // computed here could differ if the transform adjusts what it is given.
  leftPosition_ = t.localPosition();
  leftRotation_ = t.localRotation();
  applied_ = true;
}

ShakeHandle::ShakeHandle(CameraShaker* shaker, uint32_t id) : shaker_(shaker), id_(id) {}

bool ShakeHandle::IsValid() const {
  CameraShaker* s = shaker_.Get();
  return s && s->Find(id_);
}

ShakeState ShakeHandle::state() const {
  CameraShaker* s = shaker_.Get();
  const CameraShaker::Shake* shake = s ? s->Find(id_) : nullptr;
  return shake ? CameraShaker::StateOf(*shake) : ShakeState::Inactive;
}

void ShakeHandle::StartFadeOut(float seconds) {
  CameraShaker* s = shaker_.Get();
  CameraShaker::Shake* shake = s ? s->Find(id_) : nullptr;
  if (!shake) return;
  shake->fadingIn = false;
  shake->sustain = false;
  shake->fadeOutTime = std::max(0.0f, seconds);
  // The fade continues from its present level, and the time given is for a full fade: from 0.5
  // with 2 seconds it ends after 1 second.
  shake->fadingOut = shake->fade > 0;
  if (seconds <= 0) {
    shake->fade = 0;
    shake->fadingOut = false;
  }
}

void ShakeHandle::StartFadeIn(float seconds) {
  CameraShaker* s = shaker_.Get();
  CameraShaker::Shake* shake = s ? s->Find(id_) : nullptr;
  if (!shake) return;
  shake->fadingOut = false;
  // Even a shake begun with ShakeOnce now stays until it is faded out again.
  shake->sustain = true;
  shake->fadeInTime = std::max(0.0f, seconds);
  shake->fadingIn = true;
}

void ShakeHandle::SetDeleteOnInactive(bool remove) {
  CameraShaker* s = shaker_.Get();
  if (CameraShaker::Shake* shake = s ? s->Find(id_) : nullptr) shake->deleteOnInactive = remove;
}

float ShakeHandle::currentMagnitude() const {
  CameraShaker* s = shaker_.Get();
  const CameraShaker::Shake* shake = s ? s->Find(id_) : nullptr;
  return shake ? shake->magnitude * shake->fade : 0;
}

}  // namespace platform
