// LaneAutopilot: looking along the lanes and tapping the arrow keys.
#include "platform/vehicle/LaneAutopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace platform {

STUNT_REGISTER_COMPONENT(LaneAutopilot, "LaneAutopilot")

namespace {
/// Half the width of a lane for telling which lane an object is on (m).
constexpr float kHalfLane = 1.8f;
/// Free road that counts as a clear lane (m); more is no better.
constexpr float kClear = 60;
/// Free road worth one pickup (m).
constexpr float kPickupWorth = 12;
}  // namespace

void LaneAutopilot::Describe(TypeBuilder<LaneAutopilot>& t) {
  t.Method("Disengage", &LaneAutopilot::Disengage);
}

void LaneAutopilot::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("lanes", lanes);
  v("avoidTag", avoidTag);
  v("seekTags", seekTags);
  v("pressWhenShown", pressWhenShown);
  v("lookAhead", lookAhead);
  v("sideRoomBehind", sideRoomBehind);
  v("sideRoomAhead", sideRoomAhead);
  v("thinkEvery", thinkEvery);
  v("settleTime", settleTime);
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
  return true;
}

void LaneAutopilot::Disengage() {
  engaged_ = false;
  car_ = nullptr;
  if (release_ != 0) world().input().ReportKey(release_ == 1 ? Key::Left : Key::Right, false);
  release_ = 0;
}

int LaneAutopilot::NearestLane(float x) const {
  int best = 0;
  float bestGap = INFINITY;
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (!lanes[i]) continue;
    const float gap = std::abs(lanes[i]->transform().position().x - x);
    if (gap < bestGap) {
      bestGap = gap;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void LaneAutopilot::Tap(bool left) {
  world().input().ReportKey(left ? Key::Left : Key::Right, true);
  release_ = left ? 1 : 2;
  ++laneChanges_;
  untilThink_ = settleTime;
}

void LaneAutopilot::Look(const Vector3& at) {
  for (LaneView& lane : view_) lane = {kClear, false, 0};
  const float radius = lookAhead * 0.5f + sideRoomBehind;
  const Vector3 centre = at + Vector3(0, 0, lookAhead * 0.5f);
  Physics::OverlapSphere(centre, radius, found_, Physics::kAllLayers, QueryTriggers::Collide);
  for (Collider* collider : found_) {
    GameObject& root = collider->transform().root().gameObject();
    if (&root == car_.Get()) continue;
    const Vector3 p = collider->bounds().center;
    const int lane = NearestLane(p.x);
    const float laneX = lanes[static_cast<size_t>(lane)]->transform().position().x;
    if (std::abs(p.x - laneX) > kHalfLane) continue;
    LaneView& view = view_[static_cast<size_t>(lane)];
    const float dz = p.z - at.z;
    if (!collider->isTrigger() && root.CompareTag(avoidTag)) {
      if (dz > -sideRoomBehind && dz < sideRoomAhead) view.blockedBeside = true;
      if (dz > 0) view.freeAhead = std::min(view.freeAhead, dz);
      continue;
    }
    if (!collider->isTrigger() || dz <= 0 || dz > lookAhead) continue;
    for (const std::string& tag : seekTags) {
      if (collider->gameObject().CompareTag(tag)) {
        ++view.pickups;
        break;
      }
    }
  }
}

void LaneAutopilot::Decide() {
  GameObject* car = car_.Get();
  if (!car || !car->activeInHierarchy()) return;
  const Vector3 at = car->transform().position();
  Look(at);
  const int here = NearestLane(at.x);
  auto score = [&](int lane) {
    const LaneView& v = view_[static_cast<size_t>(lane)];
    return v.freeAhead + kPickupWorth * static_cast<float>(v.pickups);
  };
  int best = here;
  float bestScore = score(here);
  for (int side : {-1, 1}) {
    const int lane = here + side;
    if (lane < 0 || lane >= static_cast<int>(view_.size())) continue;
    if (view_[static_cast<size_t>(lane)].blockedBeside) continue;
    // Moving costs a little, so the car stays put between equal lanes.
    const float s = score(lane) - 2;
    if (s > bestScore) {
      bestScore = s;
      best = lane;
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
