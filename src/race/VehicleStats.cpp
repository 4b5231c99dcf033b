// VehicleStats: name draw, race time, waypoint progress and the finish.
#include "race/VehicleStats.h"

#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/services/Services.h"
#include "platform/vehicle/AiRacer.h"
#include "race/RaceMode.h"

// Keeps one car's progress up to date and leaves the ranking to others. OnStart draws the name and
// tries to find the route; OnFrame adds up the time and moves `currentWaypoint` along the chain.
// GetDistanceFromLastPoint turns that index into the remaining path that RankManager sorts by.
// OnTriggerEnter and TargetReached both set `isRaceCompleted`, which stops the clock.
STUNT_REGISTER_COMPONENT(VehicleStats, "VehicleStats")

void VehicleStats::Describe(platform::TypeBuilder<VehicleStats>& t) {
  t.Method("TargetReached", &VehicleStats::TargetReached);
}

void VehicleStats::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("racerName", racerName_);
  v("randomizeRacerName", randomizeRacerName);
  v("racerNames", racerNames);
  v("rank", rank_);
  v("waypointsContainer", waypointsContainer);
  v("currentWaypoint", currentWaypoint);
  v("levelElapsedTime", levelElapsedTime_);
  v("isRaceCompleted", isRaceCompleted);
}

void VehicleStats::OnStart() {
  if (randomizeRacerName) {
    if (racerNames.empty()) {
      platform::Log::Warning("VehicleStats on ", gameObject().name(),
                             ": no racer names to draw from; the name stays ", racerName_);
    } else {
      const int pick = world().services().random.Range(0, static_cast<int>(racerNames.size()));
      racerName_ = racerNames[static_cast<size_t>(pick)];
    }
  }
  if (RaceMode::Active()) FindRoute();
}

void VehicleStats::FindRoute() {
  if (!waypointsContainer) waypointsContainer = world().FindFirst<platform::WaypointChain>();
  platform::WaypointChain* chain = waypointsContainer.Get();
  if (!chain) return;
  // A driver that already has waypoints keeps them.
  if (auto* driver = GetComponent<platform::AiRacer>(); driver && !driver->waypoints) {
    driver->waypoints = chain;
  }
}

void VehicleStats::OnFrame() {
  // The clock runs in every mode; only the waypoint tracking below depends on the race mode.
  if (!isRaceCompleted) levelElapsedTime_ += world().time().deltaTime();
  if (!RaceMode::Active()) return;
  // Until the course body is built there is no route; keep looking, one frame at a time.
  if (!waypointsContainer) {
    FindRoute();
    // Leaves even if the route was just found, so tracking starts on the next frame.
    return;
  }
  const platform::WaypointChain& chain = *waypointsContainer;
  // After the last waypoint the index equals the count, and tracking ends here.
  if (currentWaypoint < 0 || currentWaypoint >= chain.count()) return;
  const platform::Transform& self = transform();
  platform::Vector3 target = chain.PositionOf(currentWaypoint);
  // Taking the car's own height makes the test a level one: a waypoint 12 m ahead and 40 m up is
  // measured as 12 and passes. At most one waypoint is passed per frame.
  target.y = self.position().y;
  if (glm::length(self.InverseTransformPoint(target)) < kPassDistance) ++currentWaypoint;
}

void VehicleStats::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("Finish")) isRaceCompleted = true;
}

void VehicleStats::TargetReached() {
  isRaceCompleted = true;
}

float VehicleStats::GetDistanceFromLastPoint() const {
  const platform::WaypointChain* chain = waypointsContainer.Get();
  // Without a chain the result is 0, which sorts ahead of any longer path.
  return chain ? chain->PathLengthFrom(currentWaypoint) : 0;
}
