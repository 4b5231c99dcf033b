// PlayerControl: speed, lane keeping and the reaction to traffic.
#include "endless/PlayerControl.h"

#include <string>

#include "endless/GameplayController.h"
#include "endless/HR_TrafficCar.h"
#include "endless/InputManager.h"
#include "endless/LaneKeeping.h"
#include "endless/LaneManager.h"
#include "endless/PlayerFx.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "rewards/Helper.h"

// Drives the player's car: frame updates choose the top speed and the target lane, physics steps
// turn both into motion. SwitchLane only changes the index in LaneManager; LaneChangeFixedUpdate
// reads it on each step and steers the body there. currentSpeed links the parts, as it scales the
// forward push and the turning of the wheels and is cut by a collision. OnCollisionEnter handles
// contacts with traffic, either as a ram during a booster or jump or as a hit that costs the
// player.
STUNT_REGISTER_COMPONENT(PlayerControl, "PlayerControl")

namespace {
/// The traffic car behind a collider, if the root of its object is tagged "Traffic".
bool IsTraffic(const platform::Collider& collider) {
  return collider.transform().root().gameObject().CompareTag("Traffic");
}
}  // namespace

void PlayerControl::Describe(platform::TypeBuilder<PlayerControl>& t) {
  t.Method("SwitchLane", &PlayerControl::SwitchLane)
      .Method("ExplosionEffectNearestCars", &PlayerControl::ExplosionEffectNearestCars)
      .Method("EndChangeLane", &PlayerControl::EndChangeLane)
      .Method("UpdateFrequentCollisionTimer", &PlayerControl::UpdateFrequentCollisionTimer)
      .Method("Move", &PlayerControl::Move);
}

void PlayerControl::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("this_rb", this_rb);
  v("CarWings", CarWings);
  v("wheels", wheels);
  v("topSpeed", topSpeed);
  v("topSpeedDuringBoost", topSpeedDuringBoost);
  v.Runtime("initialTopSpeed", initialTopSpeed);
  v.Runtime("currentSpeed", currentSpeed);
  v("acceleration", acceleration);
  v("deceleration", deceleration);
  v("speedToDropAfterHit", speedToDropAfterHit);
  v.Runtime("isHit", isHit);
  v("trafficHitForce", trafficHitForce);
  v("audioPlayer", audioPlayer);
  v("clip", clip);
  v("Hit", Hit);
  v("playerFx", playerFx);
  v.Runtime("avoidFrequentCollisionTime", avoidFrequentCollisionTime);
  v("laneDelta", laneDelta);
  v("laneDelta2", laneDelta2);
  v("sideAcc", sideAcc);
  v("sideAcc2", sideAcc2);
  v("backupSideAcc", backupSideAcc);
  v("grip", grip);
  v("forwardDirectionOnLane", forwardDirectionOnLane);
  v("rotCoeff", rotCoeff);
  v.Runtime("prevVel", prevVel);
  v.Runtime("laneToGoIn", laneToGoIn);
  v.Runtime("laneSwitching", laneSwitching);
}

void PlayerControl::OnStart() {
  // A source assigned in the scene is kept; otherwise a child object gets one, which does not play
  // by itself because PlayOnAudio triggers the sounds.
  if (!audioPlayer) {
    platform::GameObject* holder =
        world().CreateObject(gameObject().name() + "_audioSource", &transform());
    auto* source = holder->AddComponent<platform::AudioSource>();
    source->volume = 1;
    source->clip = clip;
    source->playOnStart = false;
    audioPlayer = source;
  }
  this_rb = GetComponent<platform::RigidBody>();
  playerFx = GetComponent<PlayerFx>();
  // Saved because OnFrame overwrites topSpeed on each running frame; a change made to topSpeed
  // alone after this point does not last.
  initialTopSpeed = topSpeed;
  backupSideAcc = sideAcc;
}

void PlayerControl::OnFrame() {
  const float dt = world().time().deltaTime();
  if (GameManager::Instance().currentGameState == GameState::END) {
    if (currentSpeed > 0) currentSpeed -= dt * deceleration;
    // The early return also ends lane requests and the countdown of the collision timer.
    return;
  }
  const GameplayController* run = GameplayController::Instance.Get();
  topSpeed = run && run->IsBoosterActive() ? topSpeedDuringBoost : initialTopSpeed;
  SwitchLane();
  UpdateFrequentCollisionTimer();
}

void PlayerControl::UpdateFrequentCollisionTimer() {
  if (avoidFrequentCollisionTime > 0) avoidFrequentCollisionTime -= world().time().deltaTime();
}

void PlayerControl::PlayOnAudio(const platform::AudioClipRef& sound) {
  if (platform::AudioSource* source = audioPlayer.Get()) source->PlayOneShot(sound.Get());
}

void PlayerControl::SwitchLane() {
  const InputManager* input = InputManager::Instance.Get();
  LaneManager* lanes = LaneManager::Instance.Get();
  if (!input || !lanes) return;
  // Left is tested first and wins if both requests come in the same frame. The sound plays even
  // when the car is already in the outermost lane.
  if (input->Left()) {
    PlayOnAudio(clip);
    Record(lanes->SwitchToLeftLane());
    laneSwitching = LaneSwitching::LEFT;
  } else if (input->Right()) {
    PlayOnAudio(clip);
    Record(lanes->SwitchToRightLane());
    laneSwitching = LaneSwitching::RIGHT;
  }
}

void PlayerControl::Move() {
  // With a physics step of 0.02 s the factor 50 cancels out, so a speed of 30 turns the wheels by
  // 30 degrees per step.
  const float degrees = currentSpeed * world().time().fixedStep() * 50;
  for (const auto& wheel : wheels) {
    if (platform::GameObject* w = wheel.Get()) w->transform().Rotate({degrees, 0, 0});
  }
}

void PlayerControl::OnPhysicsStep() {
  const float dt = world().time().fixedStep();
  Move();
  AccelerationFixedUpdate(dt);
  LaneChangeFixedUpdate(dt);
}

void PlayerControl::AccelerationFixedUpdate(float dt) {
  if (!isHit) {
    if (currentSpeed < topSpeed) currentSpeed += dt * acceleration;
    // This test sees the speed just raised above, so an overshoot is cut back within the same
    // step. It also brings the speed down gradually after a booster, when topSpeed falls back.
    if (currentSpeed > topSpeed) currentSpeed -= dt * deceleration;
    return;
  }
  // While isHit is set the car only loses speed. Once it is down to speedToDropAfterHit the flag
  // clears, provided the speed is still above zero, and the next step accelerates again.
  if (currentSpeed > speedToDropAfterHit) {
    currentSpeed -= dt * deceleration;
  } else if (currentSpeed > 0) {
    isHit = false;
  }
}

void PlayerControl::LaneChangeFixedUpdate(float dt) {
  platform::RigidBody* body = this_rb.Get();
  const LaneManager* lanes = LaneManager::Instance.Get();
  const platform::Transform* lane = lanes ? lanes->CurrentLane() : nullptr;
  if (!body || !lane) return;
  const float dx = lane->position().x - body->position().x;
  const float lateral = LaneKeeping::LateralPush(dx, dt, laneDelta, laneDelta2, sideAcc, sideAcc2);
  // topSpeed is in km/h and the body's velocity in m/s, hence the 3.6: a top speed of 108 ends the
  // push at 30 m/s. Below that, currentSpeed sets how strong the push is; it is not the body's own
  // speed.
  const float forward =
      body->velocity().z < topSpeed / 3.6f ? dt * currentSpeed * forwardDirectionOnLane : 0;
  LaneKeeping::Push(*body, lateral, forward, grip, rotCoeff, forwardDirectionOnLane, dt);
  prevVel = body->velocity();
}

void PlayerControl::Record(platform::Transform* lane) {
  laneToGoIn = lane ? &lane->gameObject() : nullptr;
}

// Changes the target lane after a hit from behind or in front and returns the side number that is
// passed on to the traffic car. An outermost lane has only one way out, so the draw is for inner
// lanes. Without a lane manager the lane stays and the result is 2.
int PlayerControl::Dodge() {
  LaneManager* lanes = LaneManager::Instance.Get();
  if (!lanes) return 2;
  const int last = lanes->laneCount() - 1;
  if (lanes->currentLane == last) {
    Record(lanes->SwitchToLeftLane());
    return 1;
  }
  if (lanes->currentLane == 0) {
    Record(lanes->SwitchToRightLane());
    return 2;
  }
  // The draw gives 0 to 99, so 51 of 100 values lead to the right.
  if (world().services().random.Range(0, 100) <= 50) {
    Record(lanes->SwitchToRightLane());
    return 1;
  }
  Record(lanes->SwitchToLeftLane());
  return 2;
}

void PlayerControl::OnCollisionEnter(const platform::Collision& collision) {
  if (!enabled() || !collision.collider || !IsTraffic(*collision.collider)) return;
  PlayOnAudio(Hit);
  HR_TrafficCar* traffic =
      collision.collider->gameObject().GetComponentInParent<HR_TrafficCar>(true);
  GameplayController* run = GameplayController::Instance.Get();
  const bool hasContact = collision.contactCount() > 0;
  // During a booster or jump the contact costs no hit and no speed, and the collision timer is
  // neither read nor started.
  if (run && (run->IsBoosterActive() || run->Jump)) {
    if (playerFx && hasContact) playerFx->SpawnExplosionEffect(collision.GetContact(0).point);
    if (traffic)
      traffic->OnCollisionWithPlayer(collision, trafficHitForce, CollisionDirection::BACK, 2);
    return;
  }
  platform::Log::Info("====", collision.collider->transform().root().gameObject().name());
  if (run) {
    run->hit -= 1;
    // The run fails on the contact after the count has reached zero: starting from 1, the first
    // contact leaves 0 and the second gives -1, which is set back to 0 before Failed() is called.
    if (run->hit < 0) {
      run->hit = 0;
      run->Failed();
    }
  }
  // The gap holds back only the reaction below; the hit has already been counted above.
  if (avoidFrequentCollisionTime > 0) return;
  avoidFrequentCollisionTime = kCollisionGap;
  // A collision without contact points passes a zero normal on to the direction lookup.
  const platform::Vector3 normal =
      hasContact ? collision.GetContact(0).normal : platform::Vector3(0);
  const CollisionDirection direction = Helper::FindCollisionDirection(normal);
  platform::Log::Info(std::string(CollisionDirectionName(direction)), " === ", normal.x, ", ",
                      normal.y, ", ", normal.z);
  int side = 0;
  switch (direction) {
    case CollisionDirection::BACK:
      // A speed of 90 falls to 30 at once, and the acceleration then builds it up again.
      currentSpeed /= 3;
      side = Dodge();
      break;
    case CollisionDirection::RIGHT:
      side = 2;
      break;
    case CollisionDirection::LEFT:
      side = 1;
      break;
    default:
      // Other directions cause no reaction, though the gap has already been started for them.
      return;
  }
  if (traffic) traffic->OnCollisionWithPlayer(collision, trafficHitForce, direction, side);
}

void PlayerControl::ExplosionEffectNearestCars() {
  platform::Physics::OverlapSphere(transform().position(), kExplosionRadius, nearby_);
  // The sphere returns colliders, not cars, so a car with several of them inside gets the call
  // once for each.
  for (platform::Collider* collider : nearby_) {
    if (!IsTraffic(*collider)) continue;
    if (auto* traffic = collider->gameObject().GetComponentInParent<HR_TrafficCar>(true)) {
      traffic->DestroyThisVehicle();
    }
  }
}
