// VehicleStats: the race statistics of one car of a race, the player's included: its display
// name (optionally drawn from a list when play starts), the seconds since it started (frozen at
// the finish), the waypoint it is heading for and its place, which the ranking writes. In the
// race mode it finds the race's route by itself and hands it to a computer driver on the same
// car that has none, because a scene cannot point into a course body built at play time.
#pragma once

#include <string>
#include <vector>

#include "game/RacerLink.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/WaypointChain.h"

class VehicleStats : public platform::Component, public RacerLink {
  STUNT_COMPONENT(VehicleStats, platform::Component)

 public:
  /// A waypoint counts as passed once the car is this close to it, height ignored (metres).
  static constexpr float kPassDistance = 15;

  static void Describe(platform::TypeBuilder<VehicleStats>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Draws the name; in the race mode, looks for the route.
  void OnStart() override;
  /// Counts the time and follows the waypoints.
  void OnFrame() override;
  /// The finish line ("Finish") completes the race.
  void OnTriggerEnter(platform::Collider& other) override;

  /// Seconds since the car started; frozen once the race is completed.
  float ElapsedTime() const { return levelElapsedTime_; }
  /// Path length from `currentWaypoint` to the last waypoint (metres); 0 without a route.
  float GetDistanceFromLastPoint() const;
  /// Marks the race as completed (bound in the scene).
  void TargetReached();

  // RacerLink.
  int rank() const override { return rank_; }
  const std::string& racerName() const override { return racerName_; }
  float levelElapsedTime() const override { return levelElapsedTime_; }

  void SetRank(int place) { rank_ = place; }
  void SetRacerName(std::string name) { racerName_ = std::move(name); }

  bool randomizeRacerName = false;
  std::vector<std::string> racerNames{"William", "James",    "Noah",   "Michael", "Daniel",
                                      "Matthew", "Henry",    "Jack",   "Andrew",  "Robert",
                                      "Adam",    "Leonardo", "George", "Maxwell", "Alex"};
  /// The race's waypoint chain; found when play starts in the race mode.
  platform::Ref<platform::WaypointChain> waypointsContainer;
  /// Index of the next waypoint this car has to pass.
  int currentWaypoint = 0;
  bool isRaceCompleted = false;

 private:
  /// Takes the scene's route and gives it to this car's computer driver if it has none.
  void FindRoute();

  std::string racerName_;
  int rank_ = 0;
  float levelElapsedTime_ = 0;
};
