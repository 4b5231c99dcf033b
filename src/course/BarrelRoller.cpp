// BarrelRoller: the turns of a roll, the settle onto the road height and the landing.
#include "course/BarrelRoller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "course/LinkedComponent.h"
#include "game/EndlessRunLink.h"
#include "game/FollowCameraLink.h"
#include "game/GameManager.h"
#include "game/LaneDriverLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

// Turns the car through a requested number of turns, eases it down to road height and then runs
// the landing. DoBarrelRoll starts the Roll coroutine, which hands over to Settle; HittoGround
// enters at Settle directly. Settle triggers the landing effects, switches lane driving back on
// and schedules JumpDelay, which ends the jump state and the camera shake. Two flags track
// progress: isDoingBarrelRoll covers the turns alone, while landing_ stays set until Settle has
// finished, so OnEnable can tell that a landing is still owed.
STUNT_REGISTER_COMPONENT(BarrelRoller, "BarrelRoller")

namespace {

using platform::Quaternion;
using platform::Vector3;

// Divides the car's speed to give the length of the whole roll: at speed 100 it lasts 2 s, and two
// turns take 1 s each.
constexpr float kSpeedPerRollSecond = 50;

/// `a` moved towards `b` along the shorter arc by the factor `t` (clamped to 0..1), degrees.
float LerpAngle(float a, float b, float t) {
  // fmod keeps the sign of the difference, so the two corrections below bring it into -180..180.
  // From 350 to 10 the difference is -340, which becomes 20; half way gives 360, not 180.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0) delta += 360;
  if (delta > 180) delta -= 360;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

/// `from` turned towards `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = platform::math::Angle(from, to);
  // Equal rotations would make the division below divide by zero. Otherwise the step is a share of
  // the arc: 90 degrees apart with a limit of 30 gives a slerp factor of 1/3.
  if (angle <= 0) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

/// Where one turn of the roll ends, and the angle it starts from (adjusted for the direction).
struct Turn {
  float start = 0;
  float end = 0;
};

// Every turn but the last covers a full 360 degrees from the present angle. About X and Z the last
// one covers only the remainder, so that it ends on a whole turn: a Left start of 10 leaves 350,
// which with a sign of 1 ends at 360.
Turn TurnAbout(RollAxies axis, RollDirection direction, const Vector3& euler, bool last) {
  const float sign = static_cast<float>(static_cast<int>(direction));
  Turn turn;
  if (axis == RollAxies::Y) {
    // About Y the turn runs the same way whatever the direction; only the last one differs.
    const float s = euler.y;
    float remainder = 0;
    if (direction == RollDirection::Left) remainder = 360 - s;
    if (direction == RollDirection::Right) remainder = s;
    turn.start = s;
    turn.end = last ? 2 * s + remainder : s + 360;
    return turn;
  }
  float s = axis == RollAxies::X ? euler.x : euler.z;
  float remainder = 0;
  if (direction == RollDirection::Left) {
    // A start on the far side of the circle is replaced by one just past upright, so the remainder
    // stays close to a full turn. From 300 the remainder would be only 60; from 1 it is 359.
    if (s > 90) s = 1;
    remainder = 360 - s;
  } else if (direction == RollDirection::Right) {
    if (s < 90) s = 359;
    remainder = s;
  }
  turn.start = s;
  turn.end = last ? s + remainder * sign : s + 360 * sign;
  return turn;
}

}  // namespace

void BarrelRoller::Describe(platform::TypeBuilder<BarrelRoller>& t) {
  // These names have to match the strings given to Schedule; Settle uses "JumpDelay".
  t.Method("HittoGround", &BarrelRoller::HittoGround)
      .Method("DoCameraShake", &BarrelRoller::DoCameraShake)
      .Method("JumpDelay", &BarrelRoller::JumpDelay);
}

void BarrelRoller::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v.Runtime("thisRigidbody", thisRigidbody);
  v.Runtime("initialRotation", initialRotation);
  v.Runtime("isDoingBarrelRoll", isDoingBarrelRoll);
  v.Runtime("pc", pc);
}

void BarrelRoller::OnStart() {
  thisRigidbody = GetComponent<platform::RigidBody>();
  pc = LinkedComponent<LaneDriverLink>(gameObject());
  // The links are plain interfaces, so they are held as Component references and cast back at each
  // use. A failed search leaves the reference null, and the users test for that.
  if (!pc) {
    if (LaneDriverLink* driver = world().FindFirst<LaneDriverLink>()) {
      pc = dynamic_cast<platform::Component*>(driver);
    }
  }
  // Looked up once: a scene search at every landing was a frame spike in the levels, which
  // hold neither.
  run_ = dynamic_cast<platform::Component*>(EndlessRunLink::Find(world()));
  camera_ = dynamic_cast<platform::Component*>(FollowCameraLink::Find(world()));
}

EndlessRunLink* BarrelRoller::Run() const {
  return dynamic_cast<EndlessRunLink*>(run_.Get());
}

FollowCameraLink* BarrelRoller::Camera() const {
  return dynamic_cast<FollowCameraLink*>(camera_.Get());
}

// A car at rest gets a duration of 0, so Roll skips its turns and goes straight on to the settle.
void BarrelRoller::DoBarrelRoll(RollAxies axies, RollDirection diection, int rollCount) {
  if (isDoingBarrelRoll) return;
  const platform::RigidBody* body = thisRigidbody.Get();
  const float speed = body ? glm::length(body->velocity()) : 0.0f;
  initialRotation = transform().eulerAngles();
  const float time = speed / kSpeedPerRollSecond;
  const float duration = time / static_cast<float>(rollCount);
  platform::Log::Info("Time = ", time, "     Duration = ", duration);
  StartRoutine(Roll(axies, diection, duration, rollCount));
  isDoingBarrelRoll = true;
  landing_ = true;
}

// The Roll that would have cleared isDoingBarrelRoll is gone, so it is cleared here; left set, it
// would make DoBarrelRoll refuse all later requests.
void BarrelRoller::OnEnable() {
  if (!landing_) return;
  isDoingBarrelRoll = false;
  HittoGround();
}

platform::Routine BarrelRoller::Roll(RollAxies axis, RollDirection direction, float duration,
                                     int loops) {
  platform::Transform& car = transform();
  // The enum value also indexes the Euler vector below, so X, Y and Z must stay 0, 1 and 2.
  const int turning = static_cast<int>(axis);
  for (int i = 0; i < loops; ++i) {
    // The start angle is read afresh for each turn, so a turn carries on from where the one before
    // really stopped.
    const Turn turn = TurnAbout(axis, direction, car.eulerAngles(), i == loops - 1);
    float elapsed = 0;
    while (elapsed < duration) {
      elapsed += world().time().deltaTime();
      const float t = elapsed / duration;
      const float a = std::fmod(turn.start + (turn.end - turn.start) * t, 360.0f);
      Vector3 set;
      if (axis == RollAxies::X) {
        set = Vector3(a, initialRotation.y, initialRotation.z);
      } else if (axis == RollAxies::Y) {
        set = Vector3(0, a, initialRotation.z);
      } else {
        const Vector3 now = car.eulerAngles();
        // `elapsed` restarts with each turn, so with two loops this factor climbs to about 0.5 in
        // each of them. It is applied to the current angles every frame, so the small steps add up
        // and draw pitch to 0 and heading to its initial value.
        const float u = elapsed / (duration * static_cast<float>(loops));
        set = Vector3(LerpAngle(now.x, 0, u), LerpAngle(now.y, initialRotation.y, u), a);
      }
      car.SetEulerAngles(set);
      // Past 90 degrees of pitch the angles read back as another triple; the car is turned a
      // little towards the pose that mixes the read-back turning angle with the others set.
      Vector3 goal = set;
      goal[turning] = car.eulerAngles()[turning];
      // `t` serves as the limit in degrees here, so the correction is about one degree a frame at
      // most.
      car.SetRotation(RotateTowards(car.rotation(), platform::math::FromEuler(goal), t));
      co_await platform::NextFrame();
    }
  }
  // Spin left in the rigid body would go on turning the car after the scripted roll.
  if (platform::RigidBody* body = thisRigidbody.Get()) body->SetAngularVelocity(Vector3(0));
  StartRoutine(Settle(RoadHeight(), kSettleSeconds));
  isDoingBarrelRoll = false;
}

// The factor grows from 0 to 1 and is applied to the height already reached, so the drop ends
// exactly on the road. From 9 above it, with frames of 0.1 s over 0.3 s, the car is at 6, 2 and
// then 0. Without a height the loop is skipped and the landing follows at once.
platform::Routine BarrelRoller::Settle(std::optional<float> height, float seconds) {
  platform::Transform& car = transform();
  float elapsed = 0;
  while (height && elapsed < seconds) {
    elapsed += world().time().deltaTime();
    const float k = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    const Vector3 at = car.position();
    car.SetPosition(glm::mix(at, Vector3(at.x, *height, at.z), k));
    co_await platform::EndOfFrame();
  }
  // Cleared before the effects, so a car hidden and shown again after this point does not land
  // twice.
  landing_ = false;
  if (EndlessRunLink* run = Run()) run->CarAfterJumpEffects();
  SetLinkedEnabled<LaneDriverLink>(gameObject(), true);
  if (auto* driver = dynamic_cast<LaneDriverLink*>(pc.Get())) driver->ExplosionEffectNearestCars();
  Schedule("JumpDelay", kJumpDelay);
}

// An absent run controller is a normal case and gives no height silently; a missing spawn point is
// logged. In both cases Settle lands the car without moving it.
std::optional<float> BarrelRoller::RoadHeight() const {
  const EndlessRunLink* run = Run();
  if (!run) return std::nullopt;
  const int car = GameManager::Instance().CurrentPlayer;
  const platform::Transform* spawn = run->SpawnPoint(car);
  if (!spawn) {
    platform::Log::Error("BarrelRoller: no spawn point for car ", car,
                         "; the car keeps its height !");
    return std::nullopt;
  }
  return spawn->position().y;
}

void BarrelRoller::HittoGround() {
  // Marks the landing as owed, so that OnEnable restarts a settle cut short by hiding the car.
  landing_ = true;
  StartRoutine(Settle(RoadHeight(), kSettleSeconds));
}

void BarrelRoller::DoCameraShake() {
  if (FollowCameraLink* camera = Camera()) camera->StartCameraShakeSustained();
}

void BarrelRoller::JumpDelay() {
  if (EndlessRunLink* run = Run()) run->SetJump(false);
  if (FollowCameraLink* camera = Camera()) camera->StopCameraShake();
}
