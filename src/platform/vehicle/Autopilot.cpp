// Autopilot: following the route, planning the speed, waiting at holds, steering.
#include "platform/vehicle/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

constexpr float kToMetres = 1 / 3.6f;
/// How far ahead a hold waypoint is watched (metres of route).
constexpr float kHoldWatch = 150;
/// Farther than this from its stretch of route, the car was moved: find the route again.
constexpr float kOffRoute = 12;
/// A car standing this close before a hold waypoint is waiting there (metres).
constexpr float kHoldReach = 4;
/// The road at a hold's next waypoint counts when it is this close to the waypoint's height.
constexpr float kRoadTolerance = 0.35f;

Vector2 Flat(const Vector3& v) {
  return {v.x, v.z};
}

/// Distance from `p` to the segment a-b, and where along it (0..1) the nearest point is.
float SegmentDistance(const Vector3& p, const Vector3& a, const Vector3& b, float& t) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  t = len2 < 1e-6f ? 0 : std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

}  // namespace

STUNT_REGISTER_COMPONENT(Autopilot, "Autopilot")

void Autopilot::Describe(TypeBuilder<Autopilot>& t) {
  t.Method("Engage", &Autopilot::EngageByName).Method("Disengage", &Autopilot::Disengage);
}

void Autopilot::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("route", route);
  v("car", car);
  v("speeds", speeds);
  v("holds", holds);
  v("defaultSpeed", defaultSpeed);
  v("brakingDeceleration", brakingDeceleration);
  v("lookAheadMin", lookAheadMin);
  v("lookAheadTime", lookAheadTime);
  v("maxSpeed", maxSpeed);
  v("autoEngage", autoEngage);
}

void Autopilot::OnStart() {
  if (autoEngage && !engaged_) Engage(nullptr);
}

bool Autopilot::Engage(CarController* target) {
  CarController* c = target ? target : car.Get();
  if (!c) c = GetComponent<CarController>();
  if (!c) {
    Log::Error("Autopilot on ", gameObject().name(), " has no car to drive");
    return false;
  }
  WaypointChain* chain = route.Get();
  if (!chain) chain = GetComponent<WaypointChain>();
  if (!chain || chain->count() < 2) {
    Log::Error("Autopilot on ", gameObject().name(), " has no route of two or more waypoints");
    return false;
  }
  route = chain;
  driven_ = c;
  const int n = chain->count();
  if (static_cast<int>(speeds.size()) != n) {
    Log::Warning("Autopilot on ", gameObject().name(), " has ", static_cast<int>(speeds.size()),
                 " speeds for ", n, " waypoints");
  }
  isHold_.assign(static_cast<size_t>(n), 0);
  for (int h : holds) {
    if (h > 0 && h < n) {
      isHold_[static_cast<size_t>(h)] = 1;
    } else {
      Log::Warning("Autopilot on ", gameObject().name(), ": hold ", h, " is not on the route");
    }
  }
  // Wheelbase from the wheels' places on the car, for the steering geometry.
  float front = -1e9f, back = 1e9f;
  for (const CarWheel& w : c->wheels) {
    if (const GameObject* m = w.model.Get()) {
      const float z = c->transform().InverseTransformPoint(m->transform().position()).z;
      front = std::max(front, z);
      back = std::min(back, z);
    }
  }
  wheelbase_ = front - back > 0.5f ? front - back : 2.6f;
  c->SetPlayerControl(false);
  c->SetExternallyControlled(true);
  Write(*c, 0, 0, 0, 0);
  points_.clear();  // a route of its own or another: measured afresh
  MeasureRoute(*chain);
  Localise(c->transform().position());
  engaged_ = true;
  finished_ = released_ = holding_ = false;
  return true;
}

void Autopilot::Disengage() {
  if (!engaged_) return;
  engaged_ = false;
  holding_ = false;
  if (CarController* c = driven_.Get()) {
    Write(*c, 0, 0, 1, 0);
    c->SetExternallyControlled(false);
  }
}

float Autopilot::SpeedAt(int index) const {
  return index >= 0 && index < static_cast<int>(speeds.size()) ? speeds[size_t(index)]
                                                               : defaultSpeed;
}

void Autopilot::MeasureRoute(const WaypointChain& chain) {
  const Transform& t = chain.transform();
  const glm::mat4 pose = t.localToWorld();
  const size_t n = t.children().size();
  if (points_.size() == n && measuredVersion_ == t.childrenVersion() && measuredPose_ == pose) {
    return;
  }
  points_.resize(n);
  for (size_t i = 0; i < n; ++i) points_[i] = chain.PositionOf(static_cast<int>(i));
  flatLengths_.assign(n, 0);
  lengths_.assign(n, 0);
  for (size_t i = 0; i + 1 < n; ++i) {
    flatLengths_[i] = glm::distance(Flat(points_[i]), Flat(points_[i + 1]));
    lengths_[i] = glm::distance(points_[i], points_[i + 1]);
  }
  measuredVersion_ = t.childrenVersion();
  measuredPose_ = pose;
}

void Autopilot::Localise(const Vector3& position) {
  const int n = static_cast<int>(points_.size());
  float best = 1e30f;
  for (int i = 0; i + 1 < n; ++i) {
    float t = 0;
    const float d = SegmentDistance(position, points_[size_t(i)], points_[size_t(i) + 1], t);
    if (d < best) {
      best = d;
      segment_ = i;
    }
  }
  holdAt_ = -1;
  sawNoRoad_ = holdOpen_ = false;
}

bool Autopilot::Advance(const Vector3& position, float& along) {
  const int n = static_cast<int>(points_.size());
  for (;;) {
    const Vector2 a = Flat(points_[size_t(segment_)]);
    const Vector2 ab = Flat(points_[size_t(segment_) + 1]) - a;
    const float len2 = glm::dot(ab, ab);
    // A waypoint straight above the last (a lifter's deck going up) is passed at once.
    const float t = len2 < 1e-4f ? 1 : glm::dot(Flat(position) - a, ab) / len2;
    const int next = segment_ + 1;
    const bool mayPass = !isHold_[size_t(next)] || (holdAt_ == next && holdOpen_);
    if (t >= 1 && mayPass && next + 1 < n) {
      ++segment_;
      continue;
    }
    along = std::clamp(t, 0.0f, 1.0f) * std::sqrt(len2);
    return t >= 1 && next + 1 >= n;
  }
}

bool Autopilot::RoadAt(const Vector3& waypoint) const {
  const CarController* c = driven_.Get();
  const uint32_t mask = Physics::kDefaultRaycastLayers & ~(1u << c->gameObject().layer());
  RaycastHit hit;
  if (!Physics::Raycast(waypoint + Vector3(0, 2.5f, 0), Vector3(0, -1, 0), 5, mask, hit)) {
    return false;
  }
  return std::abs(hit.point.y - waypoint.y) < kRoadTolerance;
}

void Autopilot::UpdateHold(float distanceToNext, float kmh) {
  const int n = static_cast<int>(points_.size());
  int hold = -1;
  float d = distanceToNext;
  for (int k = segment_ + 1; k < n && d <= kHoldWatch; ++k) {
    if (isHold_[size_t(k)]) {
      hold = k;
      break;
    }
    if (k + 1 < n) d += lengths_[size_t(k)];
  }
  if (hold != holdAt_) {
    holdAt_ = hold;
    sawNoRoad_ = holdOpen_ = false;
  }
  if (hold < 0) return;
  if (hold + 1 >= n) {
    holdOpen_ = true;
    return;
  }
  // Go only when the road ahead arrives while the car stands waiting for it: road that was
  // there all along, or that came while the car was still on its way, may be about to leave.
  const bool waiting = hold == segment_ + 1 && distanceToNext < kHoldReach && std::abs(kmh) < 5;
  // On its way to a closed hold whose road it has not seen gone, the car learns nothing from
  // the road either way: the look (a physics query) waits until it stands there.
  if (!waiting && !holdOpen_ && !sawNoRoad_) return;
  if (!RoadAt(points_[size_t(hold) + 1])) {
    holdOpen_ = false;
    sawNoRoad_ = waiting;
  } else if (sawNoRoad_) {
    holdOpen_ = true;
  }
}

float Autopilot::PlanSpeed(float along) const {
  const int n = static_cast<int>(points_.size());
  const float a = std::max(brakingDeceleration, 0.5f);
  const float behind = SpeedAt(segment_) * kToMetres;
  float best = std::min(behind, 1e6f);
  float d = std::max(flatLengths_[size_t(segment_)] - along, 0.0f);
  for (int k = segment_ + 1; k < n; ++k) {
    const bool stop = isHold_[size_t(k)] && !(holdAt_ == k && holdOpen_);
    const float v = stop ? 0 : SpeedAt(k) * kToMetres;
    best = std::min(best, std::sqrt(v * v + 2 * a * d));
    if (stop || std::sqrt(2 * a * d) >= best) break;
    if (k + 1 < n) d += lengths_[size_t(k)];
  }
  float kmh = best / kToMetres;
  const CarController* c = driven_.Get();
  kmh = std::min(kmh, std::max(c->topSpeed() - 2, 0.0f));
  if (maxSpeed > 0) kmh = std::min(kmh, maxSpeed);
  return kmh;
}

float Autopilot::SteerInput(const Transform& self, float along, float kmh) const {
  const int n = static_cast<int>(points_.size());
  const CarController& c = *driven_.Get();
  const float lookAhead = std::max(lookAheadMin, std::abs(kmh) * kToMetres * lookAheadTime);
  // Walk the route from the car's place on it.
  Vector3 from = points_[size_t(segment_)];
  const Vector3 to = points_[size_t(segment_) + 1];
  const float first = flatLengths_[size_t(segment_)];
  if (first > 1e-3f) from += (to - from) * (along / first);
  Vector3 aim = points_[size_t(n) - 1];
  float left = lookAhead;
  for (int k = segment_ + 1; k < n; ++k) {
    const Vector3 p = points_[size_t(k)];
    const float step = glm::distance(Flat(from), Flat(p));
    if (step >= left) {
      aim = from + (p - from) * (left / step);
      break;
    }
    left -= step;
    from = p;
  }
  const Vector3 local = self.InverseTransformDirection(aim - self.position());
  const float reach = std::max(std::hypot(local.x, local.z), 1.0f);
  const float alpha = std::atan2(local.x, local.z);
  // Pure pursuit: the wheel angle that puts the car on an arc through the aim point.
  const float wheel = glm::degrees(std::atan(2 * wheelbase_ * std::sin(alpha) / reach));
  const float share = c.topSpeed() > 0 ? std::clamp(std::abs(kmh) / c.topSpeed(), 0.0f, 1.0f) : 1;
  const float limit = c.maxSteerAngle + (c.highSpeedSteerAngle - c.maxSteerAngle) * share;
  return std::clamp(wheel / std::max(limit, 1.0f), -1.0f, 1.0f);
}

void Autopilot::Write(CarController& c, float throttle, float brake, float handbrake, float steer) {
  c.SetThrottleInput(throttle);
  c.SetBrakeInput(brake);
  c.SetHandbrakeInput(handbrake);
  c.SetSteerInput(steer);
  lastThrottle_ = c.throttleInput();
  lastBrake_ = c.brakeInput();
  lastHandbrake_ = c.handbrakeInput();
  lastSteer_ = c.steerInput();
}

bool Autopilot::SomeoneElseDrives(const CarController& c) const {
  return !c.externallyControlled() || c.playerControl() || c.throttleInput() != lastThrottle_ ||
         c.brakeInput() != lastBrake_ || c.handbrakeInput() != lastHandbrake_ ||
         c.steerInput() != lastSteer_;
}

void Autopilot::OnPhysicsStep() {
  if (!engaged_) return;
  CarController* c = driven_.Get();
  const WaypointChain* chain = route.Get();
  if (!c || !chain || chain->count() < 2 || static_cast<int>(isHold_.size()) != chain->count()) {
    engaged_ = false;  // the car or the route is gone
    return;
  }
  if (SomeoneElseDrives(*c)) {
    Log::Info("Autopilot on ", gameObject().name(), " let go of ", c->gameObject().name());
    engaged_ = false;
    released_ = true;
    holding_ = false;
    return;
  }
  MeasureRoute(*chain);
  const Transform& self = c->transform();
  const Vector3 position = self.position();
  // Near its stretch of the route or the ones either side (a lifter carries the car up the
  // next one); farther, it was put somewhere else.
  float offRoute = 1e30f, t = 0;
  const int n = chain->count();
  for (int i = std::max(segment_ - 1, 0); i <= std::min(segment_ + 2, n - 2); ++i) {
    offRoute = std::min(offRoute,
                        SegmentDistance(position, points_[size_t(i)], points_[size_t(i) + 1], t));
  }
  if (offRoute > kOffRoute) {
    Localise(position);
    finished_ = false;
  }
  float along = 0;
  if (Advance(position, along)) finished_ = true;
  const float kmh = c->forwardSpeed();
  if (!finished_ && segment_ + 2 >= n && std::abs(kmh) < 3 &&
      glm::distance(Flat(position), Flat(points_[size_t(n) - 1])) < 2.5f) {
    finished_ = true;
  }
  if (finished_) {
    holding_ = false;
    target_ = 0;
    Write(*c, 0, kmh > 1.5f ? 1.0f : 0.0f, 1, 0);
    return;
  }
  UpdateHold(std::max(flatLengths_[size_t(segment_)] - along, 0.0f), kmh);
  target_ = PlanSpeed(along);
  holding_ = holdAt_ >= 0 && !holdOpen_ && target_ < 1;

  const bool airborne = c->wheelsOnGround() == 0;
  const float steer = airborne ? 0 : SteerInput(self, along, kmh);
  const float error = target_ - kmh;
  if (airborne) {
    Write(*c, 0, 0, 0, steer);
  } else if (target_ < 1 && std::abs(kmh) < 2) {
    Write(*c, 0, 0, 1, steer);  // standing still: a held brake would reverse
  } else if (error > 0) {
    Write(*c, std::clamp(error / 4, 0.05f, 1.0f), 0, 0, steer);
  } else if (error > -1) {
    Write(*c, 0, 0, 0, steer);  // coasting sheds the last bit
  } else {
    Write(*c, 0, kmh > 1.5f ? std::clamp(0.1f - (error + 1) / 6, 0.1f, 1.0f) : 0.0f, 0, steer);
  }
}

}  // namespace platform
