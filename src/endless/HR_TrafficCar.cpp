// HR_TrafficCar: driving, sensing, lights, own lane changes, hit reactions, wreck and restore.
#include "endless/HR_TrafficCar.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "endless/GameplayController.h"
#include "endless/HR_TrafficPooling.h"
#include "endless/LaneKeeping.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "rewards/Helper.h"

// Drives one traffic car as a physics body steered towards a lane index. Sensing writes a gap into
// distance, the physics step turns that gap into desiredSpeed, and lane keeping pushes the body
// forward and towards the centre of currentLine. Lane changes and side hits therefore just alter
// currentLine and leave the sideways travel to later physics steps. Hits end in a shove, a lane
// push or a wreck; a wreck suspends driving through the destroyed flag until a timer calls
// ResetDestroyed, which clears the flag and then runs OnReAligned. OnCreate must run before
// OnReAligned, because it stores the height and base speed used there.
STUNT_REGISTER_COMPONENT(HR_TrafficCar, "HR_TrafficCar")

const platform::EnumInfo& DescribeEnum(ChangingLines*) {
  // The numbers repeat the values of the enum in the header, so a change to one needs the same
  // change here.
  static const platform::EnumInfo info{"ChangingLines",
                                       {{"Straight", 0}, {"Right", 1}, {"Left", 2}}};
  return info;
}

const platform::EnumInfo& DescribeEnum(SignalsOn*) {
  static const platform::EnumInfo info{"SignalsOn",
                                       {{"Off", 0}, {"Right", 1}, {"Left", 2}, {"All", 3}}};
  return info;
}

namespace {
/// Where the sensing volumes go when the project has not named a "TrafficCarVolume" layer.
constexpr int kSensingLayer = 11;
// Stands in for sideAcc after a rear hit, for kBackRecovery seconds.
constexpr float kBackSideAcc = 20;
constexpr float kBackRecovery = 1.5f;
constexpr float kSideImpulse = 2500;
constexpr float kPlayerForwardImpulse = 5000;
constexpr float kTrafficForwardImpulse = 2500;
constexpr float kWreckDelay = 3;
constexpr float kWreckShown = 0.2f;
const platform::Vector3 kWreckThrow{0, 60, 90};

// Moves the light a fraction t of the way to its target, so repeated calls ease it in; an empty
// reference is skipped.
void MoveLight(const platform::Ref<platform::Light>& light, float target, float t) {
  if (platform::Light* l = light.Get()) l->intensity = glm::mix(l->intensity, target, t);
}
}  // namespace

// SpeedUp, ChangeLines, ResetHit and ResetDestroyed are scheduled by name below, so these strings
// must match the ones passed to Schedule and ScheduleRepeating.
void HR_TrafficCar::Describe(platform::TypeBuilder<HR_TrafficCar>& t) {
  t.Method("OnReAligned", &HR_TrafficCar::OnReAligned)
      .Method("DestroyThisVehicle", &HR_TrafficCar::DestroyThisVehicle)
      .Method("OnDestroyCar", &HR_TrafficCar::OnDestroyCar)
      .Method("ChangeLines", &HR_TrafficCar::ChangeLines)
      .Method("SpeedUp", &HR_TrafficCar::SpeedUp)
      .Method("ResetHit", &HR_TrafficCar::ResetHit)
      .Method("ResetDestroyed", &HR_TrafficCar::ResetDestroyed)
      .Method("OnChangeLane", &HR_TrafficCar::OnChangeLane)
      .Method("EndChangeLane", &HR_TrafficCar::EndChangeLane);
}

void HR_TrafficCar::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("rigid", rigid);
  v("layer", layer);
  v("immobilized", immobilized);
  v("bodyCollider", bodyCollider);
  v("triggerCollider", triggerCollider);
  v("canChangeLanes", canChangeLanes);
  v.Runtime("changingLines", changingLines);
  v.Runtime("currentLine", currentLine);
  v("maximumSpeed", maximumSpeed);
  // OnCreate overwrites this with maximumSpeed, so maximumSpeed is the value to tune.
  v.Runtime("_maximumSpeed", _maximumSpeed);
  v.Runtime("desiredSpeed", desiredSpeed);
  v.Runtime("distance", distance);
  v("wheelModels", wheelModels);
  v.Runtime("wheelRotation", wheelRotation);
  v("headLights", headLights);
  v("brakeLights", brakeLights);
  v("signalLights", signalLights);
  v("headlightsOn", headlightsOn);
  v.Runtime("brakingOn", brakingOn);
  v.Runtime("signalsOn", signalsOn);
  v.Runtime("signalTimer", signalTimer);
  v.Runtime("spawnProtection", spawnProtection);
  v("engineSound", engineSound);
  v("engineSoundSource", engineSoundSource);
  v.Runtime("defaultPositionY", defaultPositionY);
  v("DestroyCar", DestroyCar);
  v.Runtime("isHit", isHit);
  v.Runtime("hitForce", hitForce);
  v.Runtime("destroyed", destroyed);
  v.Runtime("isChangingLaneCollision", isChangingLaneCollision);
  v("laneDelta", laneDelta);
  v("laneDelta2", laneDelta2);
  v("sideAcc", sideAcc);
  v("sideAcc2", sideAcc2);
  v("grip", grip);
  v("forwardDirectionOnLane", forwardDirectionOnLane);
  v("rotCoeff", rotCoeff);
  v("backupSideAcc", backupSideAcc);
  v.Runtime("backCollisionTime", backCollisionTime);
  v.Runtime("changeLaneTime", changeLaneTime);
}

// Looks the pool up on first use and again if the reference has gone empty. The result can be
// null, which callers have to handle.
HR_TrafficPooling* HR_TrafficCar::Pool() {
  if (!pool_) pool_ = HR_TrafficPooling::Instance();
  return pool_.Get();
}

// Locks height, pitch and roll but leaves yaw and travel along x and z free for lane keeping.
// DestroyThisVehicle lifts these locks and OnReAligned sets them again.
void HR_TrafficCar::Freeze() {
  if (platform::RigidBody* body = rigid.Get()) {
    body->SetConstraints(platform::kFreezePositionY | platform::kFreezeRotationX |
                         platform::kFreezeRotationZ);
  }
}

void HR_TrafficCar::OnCreate() {
  // Taken before the car moves: OnReAligned puts the car back at this height, for instance after a
  // wreck has flown off.
  defaultPositionY = transform().position().y;
  rigid = GetComponent<platform::RigidBody>();
  if (platform::RigidBody* body = rigid.Get()) {
    body->SetDrag(1);
    body->SetAngularDrag(4);
    body->SetMaxAngularVelocity(2.5f);
  }
  distance = kClearDistance;
  if (!bodyCollider)
    bodyCollider = gameObject().GetComponentInChildren<platform::BoxCollider>(true);
  if (platform::BoxCollider* body = bodyCollider.Get()) {
    // The sensing volume starts at the car's rear and reaches three lengths beyond its front.
    const platform::Vector3 size = body->size();
    platform::GameObject* volume = world().CreateObject("TriggerVolume", &transform());
    volume->transform().SetLocalPosition(body->transform().localPosition() + body->center());
    volume->transform().SetLocalScale(body->transform().localScale());
    auto* box = volume->AddComponent<platform::BoxCollider>();
    box->SetIsTrigger(true);
    // With a body 4 long, the box is 16 long and centred 6 ahead, so it spans -2 to 14 while the
    // body's front is at 2.
    box->SetSize({1.5f * size.x, size.y, 4 * size.z});
    box->SetCenter({0, 0, 1.5f * size.z});
    volume->SetLayer(SensingLayer());
    triggerCollider = box;
  } else {
    platform::Log::Error("HR_TrafficCar: no body collider on ", gameObject().name());
  }
  if (platform::AudioSource* engine = engineSoundSource.Get()) engine->pitch = 1.5f;
  Freeze();
  // Keeps the base speed before OnReAligned starts replacing maximumSpeed with random draws.
  _maximumSpeed = maximumSpeed;
  for (platform::Collider* collider :
       gameObject().GetComponentsInChildren<platform::Collider>(true)) {
    // The sensing volume must stay on its own layer, or the collision filter set up in
    // SensingLayer would not apply to it.
    if (collider != triggerCollider.Get()) collider->gameObject().SetLayer(layer);
  }
}

// Finds the layer by name; the first car to find it missing names the fallback layer, so later
// cars get it by name. The collision settings are shared by the whole physics world, so traffic
// cars need the same value of layer: a different one would switch sensing off for the others.
int HR_TrafficCar::SensingLayer() const {
  int sensing = platform::Physics::NameToLayer("TrafficCarVolume");
  if (sensing < 0) {
    sensing = kSensingLayer;
    platform::Physics::SetLayerName(sensing, "TrafficCarVolume");
  }
  // A volume senses only the traffic: the road, the pickups and the player's car under it
  // would cost the physics step their contacts and never count.
  for (int other = 0; other < 32; ++other) {
    // Ignoring should be the opposite of meeting, so equal values mean the pair is set the wrong
    // way round. With layer 10, pair 10 is changed if it is ignored and the other pairs if they
    // are not; once set, later cars change nothing.
    const bool meets = other == layer;
    if (platform::Physics::GetIgnoreLayerCollision(sensing, other) == meets) {
      platform::Physics::IgnoreLayerCollision(sensing, other, !meets);
    }
  }
  return sensing;
}

void HR_TrafficCar::OnStart() {
  ScheduleRepeating("SpeedUp", 4, 4);
  if (canChangeLanes) {
    platform::Random& random = world().services().random;
    // Delay and interval are drawn per car, so that the traffic does not change lanes in unison.
    const float first = static_cast<float>(random.Range(15, 45));
    const float every = static_cast<float>(random.Range(15, 45));
    ScheduleRepeating("ChangeLines", first, every);
  }
}

// Nothing reports that a car has left the sensing volume, so the last gap would hold this car back
// for good. If something is still ahead, the next OnTriggerStay writes the real gap again.
void HR_TrafficCar::SpeedUp() {
  distance = kClearDistance;
}

void HR_TrafficCar::OnTriggerStay(platform::Collider& other) {
  // Triggers are skipped so that another car's sensing volume does not count as an obstacle.
  if (other.isTrigger() || other.gameObject().layer() != layer) return;
  const platform::RigidBody* body = other.attachedRigidbody();
  // Measures to the other car's body rather than to the collider that was touched, which may sit
  // on a child. The gap is thus between the two objects' origins, not bumper to bumper.
  const platform::Vector3 at =
      body ? body->gameObject().transform().position() : other.transform().position();
  distance = glm::length(at - transform().position());
}

void HR_TrafficCar::OnFrame() {
  const float dt = world().time().deltaTime();
  // Counts up from placement, even while wrecked; OnCollisionEnter ignores hits until it reaches
  // 0.5 s.
  spawnProtection += dt;
  if (destroyed) return;
  Lights(dt);
  // Degrees, taken from the wanted speed and not the real one: at 30 and a 0.02 s frame the wheels
  // turn 12 degrees.
  wheelRotation += desiredSpeed * 20 * dt;
  // A turn about the axle alone (what the Euler angles (wheelRotation, 0, 0) give).
  const platform::Quaternion spin =
      glm::angleAxis(glm::radians(wheelRotation), platform::math::kRight);
  for (const auto& wheel : wheelModels) {
    if (platform::GameObject* w = wheel.Get()) w->transform().SetLocalRotation(spin);
  }
}

void HR_TrafficCar::Lights(float dt) {
  signalTimer += dt;
  // Signals blink on a one-second cycle, lit for the first half.
  const bool lit = signalTimer < 0.5f;
  for (const auto& handle : signalLights) {
    platform::Light* light = handle.Get();
    if (!light) continue;
    // The sign of the local x tells left lamps from right ones; a lamp at exactly 0 blinks only
    // with All.
    const float x = light->transform().localPosition().x;
    bool on = false;
    switch (signalsOn) {
      case SignalsOn::Left:
        on = lit && x < 0;
        break;
      case SignalsOn::Right:
        on = lit && x > 0;
        break;
      case SignalsOn::All:
        on = lit;
        break;
      case SignalsOn::Off:
        break;
    }
    light->intensity = on ? 1.0f : 0.0f;
  }
  if (signalTimer >= 1) signalTimer = 0;
  // The clamp keeps a long frame from overshooting: 0.02 s gives a step of 0.2, while 0.15 s would
  // give 1.5.
  const float t = std::clamp(10 * dt, 0.0f, 1.0f);
  for (const auto& light : headLights) MoveLight(light, headlightsOn ? 1.0f : 0.0f, t);
  // Braking outranks the dim tail light that goes with the headlights.
  const float tail = brakingOn ? 1.0f : headlightsOn ? 0.3f : 0.0f;
  for (const auto& light : brakeLights) MoveLight(light, tail, t);
}

void HR_TrafficCar::OnPhysicsStep() {
  if (destroyed) return;
  const float dt = world().time().fixedStep();
  if (!immobilized) {
    // Scales speed with the gap: 10 m or less gives 0, 35 m gives half, the reset value of 50 m
    // gives 0.8, and 60 m or more gives full speed.
    desiredSpeed =
        maximumSpeed * std::clamp((distance - kStopDistance) / kClearDistance, 0.0f, 1.0f);
  } else {
    // Takes off a share dt of the remaining speed per step, so an immobilized car rolls out
    // instead of stopping dead.
    desiredSpeed = glm::mix(desiredSpeed, 0.0f, dt);
  }
  brakingOn = distance < kClearDistance;
  LaneKeeping(dt);
  StepRecovery(backCollisionTime, dt);
  StepRecovery(changeLaneTime, dt);
}

// A timer at or below zero is idle. When a running one drops below zero, sideAcc is taken from
// backupSideAcc, not from the value it had before the hit.
void HR_TrafficCar::StepRecovery(float& timer, float dt) {
  if (timer <= 0) return;
  timer -= dt;
  if (timer < 0) sideAcc = backupSideAcc;
}

void HR_TrafficCar::LaneKeeping(float dt) {
  platform::RigidBody* body = rigid.Get();
  HR_TrafficPooling* pool = Pool();
  if (!body || !pool) return;
  const float dx = pool->LaneX(currentLine) - body->position().x;
  const float lateral = LaneKeeping::LateralPush(dx, dt, laneDelta, laneDelta2, sideAcc, sideAcc2);
  // The limit is in km/h and the velocity in m/s, hence 3.6: a maximumSpeed of 36 allows 10 m/s.
  // Above it the car gets no forward push. Slowing for traffic works through desiredSpeed, which
  // shrinks the push.
  const float forward = std::abs(body->velocity().z) <= maximumSpeed / 3.6f
                            ? dt * desiredSpeed * forwardDirectionOnLane
                            : 0;
  LaneKeeping::Push(*body, lateral, forward, grip, rotCoeff, forwardDirectionOnLane, dt);
}

// Makes the car ready to drive where it stands: x and z are kept, while height, rotation, motion,
// signals and lane state are reset. It does nothing during a wreck.
void HR_TrafficCar::OnReAligned() {
  if (destroyed) return;
  spawnProtection = 0;
  immobilized = false;
  Freeze();
  if (platform::RigidBody* body = rigid.Get()) {
    body->SetVelocity(platform::Vector3(0));
    body->SetAngularVelocity(platform::Vector3(0));
  }
  changingLines = ChangingLines::Straight;
  signalsOn = SignalsOn::Off;
  // Drawn from the stored base, so repeated placements do not add up: a base of 40 always gives 40
  // to 60.
  maximumSpeed = world().services().random.Range(_maximumSpeed, 1.5f * _maximumSpeed);
  distance = kClearDistance;
  platform::Vector3 at = transform().position();
  at.y = defaultPositionY;
  transform().SetPositionAndRotation(at, platform::math::Identity());
}

// Looks both ahead and behind: a car 49 m away along z blocks the lane, one at 50 m does not, and
// an empty lane is free. Without a pool the answer is no.
bool HR_TrafficCar::IsSafeToChangeLanes(int laneIndex) {
  HR_TrafficPooling* pool = Pool();
  if (!pool) return false;
  pool->GetCarsOnLane(laneIndex, laneCars_);
  const float z = transform().position().z;
  for (const HR_TrafficCar* other : laneCars_) {
    if (std::abs(other->transform().position().z - z) < kSafeLaneGap) return false;
  }
  return true;
}

void HR_TrafficCar::ChangeLines() {
  // A car already marked as moving left or right is left alone; OnReAligned sets the mark back to
  // Straight.
  if (changingLines != ChangingLines::Straight) return;
  HR_TrafficPooling* pool = Pool();
  if (!pool) return;
  const int last = pool->laneCount() - 1;
  if (currentLine == 0) {
    if (IsSafeToChangeLanes(1)) {
      changingLines = ChangingLines::Right;
      currentLine = 1;
    }
    return;
  }
  if (currentLine == last) {
    if (IsSafeToChangeLanes(last - 1)) {
      changingLines = ChangingLines::Left;
      currentLine -= 1;
    }
    return;
  }
  // One side is picked at random. If it is occupied the other is not tried, and the car waits for
  // the next scheduled call.
  const int step = world().services().random.Range(0, 2) == 1 ? 1 : -1;
  if (IsSafeToChangeLanes(currentLine + step)) currentLine += step;
}

void HR_TrafficCar::PushAside(bool toLeft) {
  HR_TrafficPooling* pool = Pool();
  const int last = pool ? pool->laneCount() - 1 : 0;
  // With four lanes, a push to the right wrecks a car in lane 3 but moves one from lane 2 to 3.
  // The target lane is not checked for traffic. Without a pool, last is 0, so a car in lane 0 is
  // wrecked either way.
  if (toLeft ? currentLine == 0 : currentLine == last) {
    DestroyThisVehicle();
    return;
  }
  currentLine += toLeft ? -1 : 1;
  changingLines = toLeft ? ChangingLines::Left : ChangingLines::Right;
  isChangingLaneCollision = true;
}

void HR_TrafficCar::OnCollisionWithPlayer(const platform::Collision&, float,
                                          CollisionDirection colDir, int backForceDir) {
  const GameplayController* run = GameplayController::Instance.Get();
  // With the booster on, the car is wrecked outright and the shove, isHit and its timer are
  // skipped.
  if (run && run->IsBoosterActive()) {
    DestroyThisVehicle();
    return;
  }
  isHit = true;
  platform::RigidBody* body = rigid.Get();
  React(colDir, backForceDir == 1 ? -1.0f : 1.0f, kPlayerForwardImpulse);
  hitForce = 1.5f * (body ? body->mass() : 1);
  platform::Log::Info("HR_TRAFFIC CAR  >  OnCollisionWithPlayer");
  Schedule("ResetHit", 1);
}

void HR_TrafficCar::OnCollisionEnter(const platform::Collision& collision) {
  if (immobilized || spawnProtection < 0.5f || !collision.collider) return;
  // Set before the tag test, so hitting something other than traffic also starts the hazard
  // lights; they blink until OnReAligned.
  signalsOn = SignalsOn::All;
  platform::GameObject& root = collision.collider->transform().root().gameObject();
  if (!root.CompareTag("Traffic") || collision.contactCount() == 0) return;
  // The reaction goes to the car that was hit, not to this one. Tag and component are looked up on
  // the root because the collider may belong to a child.
  if (auto* other = root.GetComponent<HR_TrafficCar>()) {
    other->OnCollisionWithTraffic(Helper::FindCollisionDirection(collision.GetContact(0).normal));
  }
}

void HR_TrafficCar::OnCollisionWithTraffic(CollisionDirection colDir) {
  // The random draw is made just for a rear hit, the one case where React uses the side; about
  // half of them go left.
  const float side =
      colDir == CollisionDirection::BACK && world().services().random.Range(0, 100) > 50 ? -1.0f
                                                                                         : 1.0f;
  React(colDir, side, kTrafficForwardImpulse);
}

void HR_TrafficCar::React(CollisionDirection colDir, float sideSign, float forwardImpulse) {
  switch (colDir) {
    case CollisionDirection::BACK:
      platform::Log::Info("Traffic: Collided on back");
      // Replaces the normal sideways strength so that lane keeping does not work against the shove
      // at once; StepRecovery ends this after 1.5 s.
      sideAcc = kBackSideAcc;
      backCollisionTime = kBackRecovery;
      if (platform::RigidBody* body = rigid.Get()) {
        // Impulses divide by mass: a 1000 kg car gains 2.5 m/s sideways here, and 5 m/s forward
        // below when hit by the player.
        body->AddForce({sideSign * kSideImpulse, 0, 0}, platform::ForceMode::Impulse);
        body->AddForce({0, 0, forwardImpulse}, platform::ForceMode::Impulse);
      }
      break;
    case CollisionDirection::RIGHT:
      platform::Log::Info("Traffic: Collided on right");
      // The car gives way from the side that was struck, so a hit on the right sends it left.
      PushAside(true);
      break;
    case CollisionDirection::LEFT:
      platform::Log::Info("Traffic: Collided on left");
      PushAside(false);
      break;
    default:
      break;
  }
}

void HR_TrafficCar::DestroyThisVehicle() {
  // As a trigger the wreck passes through other bodies instead of knocking them about.
  if (platform::BoxCollider* body = bodyCollider.Get()) body->SetIsTrigger(true);
  if (platform::RigidBody* body = rigid.Get()) {
    // The locks on height and tilt must go first, or the car could not rise or tumble.
    body->SetConstraints(platform::kFreezeNone);
    body->SetUseGravity(false);
    // A velocity change ignores mass, so heavy and light cars are thrown equally hard.
    body->AddForceAtPosition(kWreckThrow, body->position(), platform::ForceMode::VelocityChange);
  }
  destroyed = true;
  // A further hit during the wreck throws the car again but keeps the first timer.
  if (!IsScheduled("ResetDestroyed")) Schedule("ResetDestroyed", kWreckDelay);
}

void HR_TrafficCar::ResetDestroyed() {
  if (platform::BoxCollider* body = bodyCollider.Get()) body->SetIsTrigger(false);
  // Must come before OnReAligned, which returns at once while this flag is set.
  destroyed = false;
  if (platform::RigidBody* body = rigid.Get()) {
    body->SetVelocity(platform::Vector3(0));
    body->SetAngularVelocity(platform::Vector3(0));
  }
  OnReAligned();
}

void HR_TrafficCar::ResetHit() {
  isHit = false;
  if (platform::BoxCollider* body = bodyCollider.Get()) body->SetIsTrigger(false);
}

void HR_TrafficCar::OnDestroyCar() {
  // The reward is announced only while a run controller exists; the wreck copy and the switch-off
  // below happen regardless.
  if (GameplayController* run = GameplayController::Instance.Get()) run->EndlessReward();
  if (const platform::Template* wreck = DestroyCar.Get()) {
    platform::Pool& effects = world().System<platform::PoolRegistry>().Get("Effects");
    _Destroyercar = effects.Spawn(*wreck, transform().position(), transform().rotation());
    // The copy goes back to the effects pool after 0.2 s, so it has to be spawned from that same
    // pool.
    if (platform::GameObject* copy = _Destroyercar.Get()) effects.Despawn(*copy, kWreckShown);
  }
  gameObject().SetActive(false);
}

// Changes lane without testing for room or for the road's edge, so the caller must make sure that
// the lane exists: going left from lane 0 would give -1.
void HR_TrafficCar::OnChangeLane(bool isLeft) {
  isChangingLaneCollision = true;
  if (isLeft) {
    changingLines = ChangingLines::Left;
    currentLine -= 1;
  } else {
    changingLines = ChangingLines::Right;
    currentLine += 1;
  }
}
