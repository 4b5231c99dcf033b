// LaneManager: lane table and lane requests.
#include "endless/LaneManager.h"

#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

// Keeps the index of the target lane and hands out the marker that belongs to it. The switch
// methods move the index by one step, stop at the edges and return the marker through Lane, which
// checks the range.
STUNT_REGISTER_COMPONENT(LaneManager, "LaneManager")

platform::Ref<LaneManager> LaneManager::Instance;

namespace {
const bool g_laneManagerRegistered =
    platform::ProcessStatics::Register("LaneManager", [] { LaneManager::Instance = nullptr; });
}  // namespace

void LaneManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("totalLanes", totalLanes);
  v("currentLane", currentLane);
}

void LaneManager::OnCreate() {
  if (!Instance) Instance = this;
}

platform::Transform* LaneManager::Lane(int index) const {
  // This also covers an empty table, where the switch methods can ask for index -1 or 0 and get
  // null.
  if (index < 0 || index >= laneCount()) return nullptr;
  platform::GameObject* marker = totalLanes[static_cast<size_t>(index)].Get();
  return marker ? &marker->transform() : nullptr;
}

platform::Transform* LaneManager::CurrentLane() const {
  return Lane(currentLane);
}

platform::Transform* LaneManager::SwitchToRightLane() {
  if (currentLane >= laneCount() - 1) return Lane(laneCount() - 1);
  // The index moves even if the marker of the new lane is gone; the caller then gets null.
  ++currentLane;
  return Lane(currentLane);
}

platform::Transform* LaneManager::SwitchToLeftLane() {
  if (currentLane < 1) return Lane(0);
  --currentLane;
  return Lane(currentLane);
}

platform::Transform* LaneManager::AutoSwitchLaneRandomly() {
  // The edges come before the draw, since a random step outwards would leave the car in its lane.
  if (currentLane == 0) return SwitchToRightLane();
  if (currentLane == laneCount() - 1) return SwitchToLeftLane();
  return world().services().random.Range(0, 3) == 1 ? SwitchToLeftLane() : SwitchToRightLane();
}
