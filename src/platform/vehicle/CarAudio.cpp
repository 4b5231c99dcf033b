// CarAudio: revs from a gearbox, squeal from sideways speed, knocks from impacts.
#include "platform/vehicle/CarAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/CarController.h"

namespace platform {

// Turns a car's motion into engine, tyre and impact sounds. OnEnable looks up the car and body
// that OnFrame reads. Each frame, speed and throttle become target revs, rpm_ moves towards them
// at a limited rate, and the result sets the engine's pitch and volume; the sideways speed then
// drives the squeal. Impacts take a separate path through the collision callback and share no
// state with the revs.
STUNT_REGISTER_COMPONENT(CarAudio, "CarAudio")

namespace {
// At the default 900 to 6800 range, a full sweep takes about 0.66 s up and 0.98 s down.
constexpr float kRpmRise = 9000;  // per second
constexpr float kRpmFall = 6000;
// A higher gear starts its range at higher revs: the share of the rev band a gear starts at.
constexpr float kFirstShiftShare = 0.3f;
constexpr float kTopShiftShare = 0.5f;
// Gear g of n ends at the speed share ((g + 1) / n) to this power.
constexpr float kGearSpread = 1.5f;
constexpr float kFreeRevShare = 0.6f;
// Throttle lifts the revs above what the speed asks by this share of the band in first gear,
// and by a third of it in the others (the clutch slips at a crawl).
constexpr float kThrottleLift = 0.15f;
constexpr float kThrottleLiftHigherGears = 0.3f;
// The squeal at its loudest.
constexpr float kSkidVolume = 0.6f;

// Where value lies between the two ends, clamped to 0..1. An empty or reversed range gives 0
// instead of a division by zero.
float Share(float value, float from, float to) {
  return to > from ? std::clamp((value - from) / (to - from), 0.0f, 1.0f) : 0.0f;
}

// Compares with the last value written, so slow changes add up until they pass the threshold and
// the field never lags by more than 0.004.
void SetIfChanged(float& field, float value) {
  if (std::abs(field - value) > 0.004f) field = value;
}
}  // namespace

void CarAudio::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("engineSource", engineSource);
  v("skidSource", skidSource);
  v("impactSource", impactSource);
  v("impactClip", impactClip);
  v("gears", gears);
  v("idleRpm", idleRpm);
  v("maxRpm", maxRpm);
  v("idlePitch", idlePitch);
  v("maxPitch", maxPitch);
  v("idleVolume", idleVolume);
  v("maxVolume", maxVolume);
  v("topSpeed", topSpeed);
  v("skidStart", skidStart);
  v("skidFull", skidFull);
  v("impactSpeed", impactSpeed);
  v("impactFull", impactFull);
  v("impactGap", impactGap);
  v.Runtime("rpm", rpm_);
  v.Runtime("gear", gear_);
}

// Either lookup may find nothing; OnFrame has a fallback for each.
void CarAudio::OnEnable() {
  car_ = GetComponent<CarController>();
  body_ = GetComponent<RigidBody>();
  rpm_ = idleRpm;
  gear_ = 0;
  if (AudioSource* engine = engineSource.Get()) {
    engine->pitch = idlePitch;
    engine->volume = idleVolume;
  }
  engineStarted_ = false;  // on the first frame, when the sources are enabled too
}

void CarAudio::OnDisable() {
  if (AudioSource* engine = engineSource.Get(); engine && engineStarted_) engine->Stop();
  engineStarted_ = false;
  if (AudioSource* skid = skidSource.Get()) skid->Stop();
}

const std::vector<float>& CarAudio::GearEnds(int count) {
  // The table is rebuilt only when the gear count changes. Five gears give ends at about 0, 0.09,
  // 0.25, 0.46, 0.72 and 1. The count must be at least 1, which TargetRpm ensures.
  if (static_cast<int>(gearEnds_.size()) != count + 1) {
    gearEnds_.resize(static_cast<size_t>(count) + 1);
    for (int g = 0; g <= count; ++g) {
      gearEnds_[size_t(g)] = std::pow(float(g) / float(count), kGearSpread);
    }
  }
  return gearEnds_;
}

// Also updates gear_, except when revving freely, where the last gear is kept.
float CarAudio::TargetRpm(float speedShare, float throttle, bool freeRevving) {
  const float band = maxRpm - idleRpm;
  if (freeRevving) return idleRpm + band * kFreeRevShare * throttle;
  const int count = std::max(1, gears);
  // The gear whose range holds the speed: its ends are the speed shares `from` and `to`.
  const float position = std::pow(speedShare, 1 / kGearSpread) * float(count);
  // The power above undoes the one in GearEnds: share 0.5 with five gears gives position 3.15, so
  // gear 3. At full speed the position equals the count, one past the last gear, hence the min.
  gear_ = std::min(count - 1, static_cast<int>(position));
  const std::vector<float>& ends = GearEnds(count);
  const float from = ends[size_t(gear_)];
  const float to = ends[size_t(gear_) + 1];
  const float inGear = Share(speedShare, from, to);
  const float startShare = gear_ == 0 ? 0.0f
                                      : kFirstShiftShare + (kTopShiftShare - kFirstShiftShare) *
                                                               float(gear_ - 1) /
                                                               float(std::max(1, count - 2));
  // Continuing with share 0.5 and default revs: gear 3 starts at 0.43 of the band and the speed is
  // 0.14 into its range, which gives about 3930 rpm.
  const float fromSpeed = idleRpm + band * (startShare + (1 - startShare) * inGear);
  const float lift = kThrottleLift * (gear_ == 0 ? 1.0f : kThrottleLiftHigherGears);
  // Near top speed the throttle lift would go past maxRpm without this cap.
  return std::min(maxRpm, fromSpeed + band * lift * throttle);
}

void CarAudio::OnFrame() {
  const float dt = world().time().deltaTime();
  if (dt <= 0) return;
  const Vector3 velocity = body_ ? body_->velocity() : Vector3(0, 0, 0);
  float speedShare = 0, throttle = 0.5f;
  bool freeRevving = false, onGround = true;
  if (car_) {
    // The absolute speed makes reversing rev the engine too, and the floor of 1 keeps the range
    // from being empty.
    speedShare = Share(std::abs(car_->forwardSpeed()), 0, std::max(1.0f, car_->topSpeed()));
    throttle = std::abs(car_->throttleInput());
    onGround = car_->wheelsOnGround() > 0;
    freeRevving = car_->held() || !onGround;
  } else {
    speedShare = Share(glm::length(velocity) * math::kToKmh, 0, std::max(1.0f, topSpeed));
  }
  const float target = TargetRpm(speedShare, throttle, freeRevving);
  // The min and max stop the revs at the target, so a long frame cannot overshoot it.
  rpm_ = target > rpm_ ? std::min(target, rpm_ + kRpmRise * dt)
                       : std::max(target, rpm_ - kRpmFall * dt);
  const float revs = Share(rpm_, idleRpm, maxRpm);
  if (AudioSource* engine = engineSource.Get()) {
    // Tried each frame until the source is active, then played once; OnDisable uses the flag to
    // know whether there is a sound to stop.
    if (!engineStarted_ && engine->isActiveAndEnabled()) {
      engine->Play();
      engineStarted_ = true;
    }
    SetIfChanged(engine->pitch, idlePitch + (maxPitch - idlePitch) * revs);
    // Throttle counts on its own, so full throttle at idle revs already gives 0.4 of the volume
    // range.
    SetIfChanged(engine->volume,
                 idleVolume + (maxVolume - idleVolume) * (0.6f * revs + 0.4f * throttle));
  }
  const Vector3 right = transform().right();
  UpdateSkid(std::abs(glm::dot(velocity, right)), onGround);
}

void CarAudio::UpdateSkid(float sideways, bool onGround) {
  AudioSource* skid = skidSource.Get();
  if (!skid || !skid->isActiveAndEnabled()) return;
  const float amount = onGround ? Share(sideways, skidStart, skidFull) : 0.0f;
  // The cutoff stops the loop instead of letting it run almost silent. With the default limits of
  // 3 and 9 m/s the squeal begins just above 3.3 m/s.
  if (amount > 0.05f) {
    SetIfChanged(skid->volume, kSkidVolume * amount);
    SetIfChanged(skid->pitch, 0.9f + 0.2f * amount);
    if (!skid->isPlaying()) skid->Play();
  } else if (skid->isPlaying()) {
    skid->Stop();
  }
}

void CarAudio::OnCollisionEnter(const Collision& collision) {
  AudioSource* source = impactSource.Get();
  if (!source || !impactClip || !source->isActiveAndEnabled()) return;
  float closing = glm::length(collision.relativeVelocity);
  if (collision.contactCount() > 0) {
    // Only the speed along the first contact's normal counts, so scraping along a wall is quieter
    // than hitting it head-on. With no contacts the whole relative speed is used.
    closing = std::abs(glm::dot(collision.relativeVelocity, collision.GetContact(0).normal));
  }
  const float now = float(world().time().gameTime());
  // Hits that are too soft or too soon return before lastImpact_ is set, so they do not prolong
  // the gap.
  if (closing < impactSpeed || now - lastImpact_ < impactGap) return;
  lastImpact_ = now;
  // With the default limits a hit at 12.5 m/s is halfway and plays at 0.65; the softest one plays
  // at 0.3.
  source->PlayOneShot(impactClip.Get(), 0.3f + 0.7f * Share(closing, impactSpeed, impactFull));
}

}  // namespace platform
