// LaneAutopilot: looking along the lanes and tapping the arrow keys.
#include "platform/vehicle/LaneAutopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace platform {

STUNT_REGISTER_COMPONENT(LaneAutopilot, "LaneAutopilot")

namespace {
/// Half the width of a lane for telling which lane an object is on (m).
constexpr float kHalfLane = 1.8f;
/// Free road that counts as a clear lane (m); more is no better.
constexpr float kClear = 120;
/// Free road worth one pickup (m).
constexpr float kPickupWorth = 12;
// A ramp to ride is worth a long way round.
constexpr float kRideWorth = 120;
constexpr float kNoRide = 1e9f;
/// Length of a cell of the plan's grid (m), and the room kept before and behind traffic (m).
constexpr float kCell = 2;
constexpr float kCarRoom = 2.5f;
constexpr int8_t kUnreached = 2;
/// How near the lane's middle a sliding car lets go of the side buttons (m).
constexpr float kOnLane = 0.2f;
}  // namespace

void LaneAutopilot::Describe(TypeBuilder<LaneAutopilot>& t) {
  t.Method("Disengage", &LaneAutopilot::Disengage);
}

void LaneAutopilot::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("lanes", lanes);
  v("avoidTag", avoidTag);
  v("seekTags", seekTags);
  v("rideTag", rideTag);
  v("pressWhenShown", pressWhenShown);
  v("lookAhead", lookAhead);
  v("sideRoomBehind", sideRoomBehind);
  v("sideRoomAhead", sideRoomAhead);
  v("thinkEvery", thinkEvery);
  v("settleTime", settleTime);
  v("steerAxis", steerAxis);
  v("steerPerMetre", steerPerMetre);
  v("steerDamping", steerDamping);
  v("planPath", planPath);
  v("trafficSpeed", trafficSpeed);
  v("laneChangeTime", laneChangeTime);
  v("leftButtons", leftButtons);
  v("rightButtons", rightButtons);
}

bool LaneAutopilot::Engage(GameObject* target) {
  if (!target || lanes.size() < 2) {
    Log::Error("LaneAutopilot: no car or fewer than two lanes to drive !");
    return false;
  }
  car_ = target;
  engaged_ = true;
  laneChanges_ = 0;
  untilThink_ = 0;
  view_.assign(lanes.size(), LaneView{});
  cells_ = static_cast<size_t>(lookAhead / kCell) + 1;
  taken_.assign(lanes.size() * cells_, 0);
  firstStep_.assign(lanes.size() * cells_, kUnreached);
  return true;
}

void LaneAutopilot::Disengage() {
  if (steerAxis && engaged_) world().input().ReportAxis(Axis::Steer, 0);
  if (engaged_) ReleaseButtons(nullptr);
  engaged_ = false;
  targetLane_ = -1;
  car_ = nullptr;
  if (release_ != 0) world().input().ReportKey(release_ == 1 ? Key::Left : Key::Right, false);
  release_ = 0;
}

void LaneAutopilot::MarkLanes() {
  laneX_.resize(lanes.size());
  for (size_t i = 0; i < lanes.size(); ++i) {
    laneX_[i] = lanes[i] ? lanes[i]->transform().position().x : NAN;
  }
}

int LaneAutopilot::NearestLane(float x) const {
  int best = 0;
  float bestGap = INFINITY;
  for (size_t i = 0; i < laneX_.size(); ++i) {
    if (std::isnan(laneX_[i])) continue;
    const float gap = std::abs(laneX_[i] - x);
    if (gap < bestGap) {
      bestGap = gap;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void LaneAutopilot::Steer() {
  GameObject* car = car_.Get();
  if (!car || targetLane_ < 0) return;
  const float dx = lanes[static_cast<size_t>(targetLane_)]->transform().position().x -
                   car->transform().position().x;
  const RigidBody* body = car->GetComponent<RigidBody>();
  const float side = body ? body->velocity().x : 0;
  world().input().ReportAxis(Axis::Steer,
                             std::clamp(steerPerMetre * dx - steerDamping * side, -1.0f, 1.0f));
}

void LaneAutopilot::ReleaseButtons(const Button* except) {
  for (const auto* side : {&leftButtons, &rightButtons}) {
    for (const Ref<Button>& button : *side) {
      if (button && button.Get() != except) button->Release();
    }
  }
}

void LaneAutopilot::HoldButtons() {
  GameObject* car = car_.Get();
  if (!car || targetLane_ < 0) return;
  const float dx = lanes[static_cast<size_t>(targetLane_)]->transform().position().x -
                   car->transform().position().x;
  const std::vector<Ref<Button>>* side = dx < -kOnLane  ? &leftButtons
                                         : dx > kOnLane ? &rightButtons
                                                        : nullptr;
  Button* hold = nullptr;
  for (size_t i = 0; side && i < side->size() && !hold; ++i) {
    Button* button = (*side)[i].Get();
    if (button && button->IsInteractable()) hold = button;
  }
  // Let go of one side before pressing the other, as one thumb does.
  ReleaseButtons(hold);
  if (hold && !hold->held()) hold->Press();
}

void LaneAutopilot::Tap(bool left) {
  if (Follows()) {
    targetLane_ += left ? -1 : 1;
    ++laneChanges_;
    untilThink_ = settleTime;
    return;
  }
  world().input().ReportKey(left ? Key::Left : Key::Right, true);
  release_ = left ? 1 : 2;
  ++laneChanges_;
  untilThink_ = settleTime;
}

void LaneAutopilot::Look(const Vector3& at) {
  for (LaneView& lane : view_) lane = {kClear, false, 0, kNoRide};
  std::fill(taken_.begin(), taken_.end(), 0);
  const float radius = lookAhead * 0.5f + sideRoomBehind;
  const Vector3 centre = at + Vector3(0, 0, lookAhead * 0.5f);
  Physics::OverlapSphere(centre, radius, found_, Physics::kAllLayers, QueryTriggers::Collide);
  rides_.clear();
  if (!rideTag.empty()) {
    for (Collider* collider : found_) {
      if (collider->isTrigger() && collider->gameObject().CompareTag(rideTag) &&
          collider->bounds().center.z > at.z) {
        rides_.push_back(&collider->transform().root().gameObject());
      }
    }
  }
  for (Collider* collider : found_) {
    GameObject& root = collider->transform().root().gameObject();
    if (&root == car_.Get()) continue;
    if (!collider->isTrigger() && std::find(rides_.begin(), rides_.end(), &root) != rides_.end())
      continue;
    // Solid parts count only as traffic (the road under the car counts for nothing).
    const bool traffic = !collider->isTrigger() && root.CompareTag(avoidTag);
    if (!collider->isTrigger() && !traffic) continue;
    const Bounds box = collider->bounds();
    const Vector3 p = box.center;
    const int lane = NearestLane(p.x);
    const float laneX = laneX_[static_cast<size_t>(lane)];
    LaneView& view = view_[static_cast<size_t>(lane)];
    const float dz = p.z - at.z;
    if (traffic) {
      // A car between lanes blocks both.
      const float rear = box.min().z - at.z;
      const float front = box.max().z - at.z;
      for (int k = 0; k < static_cast<int>(view_.size()); ++k) {
        const float x = laneX_[static_cast<size_t>(k)];
        if (std::isnan(x) || std::abs(x - p.x) > box.extents.x + kHalfLane) continue;
        LaneView& v = view_[static_cast<size_t>(k)];
        if (front > -sideRoomBehind && rear < sideRoomAhead) v.blockedBeside = true;
        if (front > 0) v.freeAhead = std::min(v.freeAhead, std::max(rear, 0.0f));
        const float from = std::max(0.0f, (rear - kCarRoom) / kCell);
        const float to = std::min(static_cast<float>(cells_) - 1, (front + kCarRoom) / kCell);
        for (float c = std::ceil(from); c <= to; c += 1) {
          taken_[static_cast<size_t>(k) * cells_ + static_cast<size_t>(c)] = 1;
        }
      }
      continue;
    }
    if (std::abs(p.x - laneX) > kHalfLane) continue;
    if (!collider->isTrigger() || dz <= 0 || dz > lookAhead) continue;
    if (!rideTag.empty() && collider->gameObject().CompareTag(rideTag)) {
      view.rideAt = std::min(view.rideAt, dz);
      continue;
    }
    for (const std::string& tag : seekTags) {
      if (collider->gameObject().CompareTag(tag)) {
        ++view.pickups;
        break;
      }
    }
  }
}

float LaneAutopilot::Score(int lane) const {
  const LaneView& v = view_[static_cast<size_t>(lane)];
  // Pickups count only on a lane that is clear: free road comes first; a ramp counts when
  // nothing stands before it.
  const float pickups = v.freeAhead >= kClear ? kPickupWorth * static_cast<float>(v.pickups) : 0;
  const float ride = v.rideAt < v.freeAhead ? kRideWorth : 0;
  return v.freeAhead + pickups + ride;
}

int LaneAutopilot::PlanStep(int here, float closingSpeed) {
  // The traffic is a pattern closing in on the car; the car stays where it is along the road
  // and moves across it. Going one lane over lets the pattern come `shift` cells nearer, with
  // the lane left clear for the first part of it and the next one for the rest. The way that
  // stays clear furthest wins; between ways
  // equally good the one into the better lane now (free road, pickups), so the car moves
  // over early rather than at the last moment.
  const int n = static_cast<int>(lanes.size());
  const int cells = static_cast<int>(cells_);
  const int shift = std::max(1, static_cast<int>(std::ceil(closingSpeed * laneChangeTime / kCell)));
  // Staying put means staying at least until the next look (and a lane change) is done: a way
  // that leaves the lane sooner would be gone by then.
  const int stayFor =
      shift + static_cast<int>(std::ceil(closingSpeed * (thinkEvery + settleTime) / kCell));
  auto at = [&](int lane, int cell) { return static_cast<size_t>(lane) * cells_ + size_t(cell); };
  std::fill(firstStep_.begin(), firstStep_.end(), kUnreached);
  if (taken_[at(here, 0)]) return 0;
  firstStep_[at(here, 0)] = 0;
  int reach[3] = {-1, 0, -1};  // furthest cell of the ways starting left, straight, right
  for (int cell = 0; cell < cells; ++cell) {
    for (int lane = 0; lane < n; ++lane) {
      const int8_t step = firstStep_[at(lane, cell)];
      if (step == kUnreached || taken_[at(lane, cell)]) continue;
      reach[step + 1] = std::max(reach[step + 1], cell);
      if (cell + 1 < cells && firstStep_[at(lane, cell + 1)] == kUnreached) {
        firstStep_[at(lane, cell + 1)] = step;
      }
      for (int side : {-1, 1}) {
        const int next = lane + side;
        if (next < 0 || next >= n || (step == 0 && cell > 0 && cell < stayFor)) continue;
        // The car is clear of the lane it leaves a little after half way over, and in the way
        // on the next one a little before.
        const int end = std::min(cells - 1, cell + shift);
        const int gone = std::min(end, cell + (shift * 3 + 4) / 5);
        const int entered = cell + (shift * 2) / 5;
        bool clear = true;
        for (int c = cell; c <= end && clear; ++c) {
          clear = !(c <= gone && taken_[at(lane, c)]) && !(c >= entered && taken_[at(next, c)]);
        }
        if (clear && firstStep_[at(next, end)] == kUnreached) {
          firstStep_[at(next, end)] = cell == 0 ? static_cast<int8_t>(side) : step;
        }
      }
    }
  }
  // Beyond half the look ahead a way is as good as any; then the freer lane decides.
  for (int& r : reach) r = std::min(r, cells / 2);
  int best = 0;
  for (int step : {-1, 1}) {
    if (reach[step + 1] > reach[best + 1] ||
        (reach[step + 1] == reach[best + 1] && Score(here + step) > Score(here + best))) {
      best = step;
    }
  }
  return best;
}

void LaneAutopilot::Decide() {
  GameObject* car = car_.Get();
  if (!car || !car->activeInHierarchy()) return;
  const Vector3 at = car->transform().position();
  MarkLanes();
  Look(at);
  // A steered car counts as on the lane it is heading for.
  const int here = Follows() && targetLane_ >= 0 ? targetLane_ : NearestLane(at.x);
  targetLane_ = here;
  if (planPath) {
    const RigidBody* body = car->GetComponent<RigidBody>();
    const float closing = std::max(0.0f, (body ? body->velocity().z : 0) - trafficSpeed);
    if (const int step = PlanStep(here, closing); step != 0) Tap(step < 0);
    return;
  }
  // The best lane that can be reached one clear lane at a time; the car steps towards it.
  int best = here;
  float bestScore = Score(here);
  for (int side : {-1, 1}) {
    for (int lane = here + side; lane >= 0 && lane < static_cast<int>(view_.size()); lane += side) {
      if (view_[static_cast<size_t>(lane)].blockedBeside) break;
      // Each lane over costs a little, so the car stays put between equal lanes.
      const float s = Score(lane) - 2.0f * static_cast<float>(std::abs(lane - here));
      if (s > bestScore) {
        bestScore = s;
        best = lane;
      }
    }
  }
  if (best != here) Tap(best < here);
}

void LaneAutopilot::OnFrame() {
  if (release_ != 0) {
    world().input().ReportKey(release_ == 1 ? Key::Left : Key::Right, false);
    release_ = 0;
  }
  if (!engaged_) return;
  if (steerAxis) {
    Steer();
  } else if (Follows()) {
    HoldButtons();
  }
  for (const auto& button : pressWhenShown) {
    if (button && button->gameObject().activeInHierarchy() && button->IsInteractable()) {
      button->Click();
    }
  }
  untilThink_ -= world().time().deltaTime();
  if (untilThink_ > 0) return;
  untilThink_ = thinkEvery;
  Decide();
}

}  // namespace platform
