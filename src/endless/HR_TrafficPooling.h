// HR_TrafficPooling: the traffic pool of the endless road. When enabled it builds its traffic
// cars (a lifter-truck pool only the first time) and keeps them; every frame it moves each car
// that is more than 100 m behind or 250 m ahead of the camera to a random lane 150 to 499 m
// ahead, unless it would overlap another car there. Cars are never destroyed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

class HR_TrafficCar;

/// One template of the pool and how many copies to build.
struct TrafficCars {
  platform::TemplateRef trafficCar;
  int frequence = 1;
  void Reflect(platform::FieldVisitor& v);
};

class HR_TrafficPooling : public platform::Component {
  STUNT_COMPONENT(HR_TrafficPooling, platform::Component)

 public:
  /// Window of the recycling along z from the camera (m), and the placement distances.
  static constexpr float kBehind = 100;
  static constexpr float kAhead = 250;
  static constexpr int kPlaceMin = 150;
  static constexpr int kPlaceMax = 499;
  /// Lane changes need this much room on the neighbouring lane (m).
  static constexpr float kAdjacentRoom = 100;

  /// The traffic pool (not the lifter trucks'): the stored one, else the first in the scene.
  static HR_TrafficPooling* Instance();
  static platform::Ref<HR_TrafficPooling> instance;

  static void Describe(platform::TypeBuilder<HR_TrafficPooling>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  void CreateTraffic();
  platform::Routine CreateTraffics();
  void AnimateTraffic();
  void ReAlignTraffic(HR_TrafficCar& car);
  /// Whether the point of `box` nearest its own position lies in another active car's sensing
  /// volume.
  bool CheckIfClipping(const platform::BoxCollider& box) const;
  bool CheckAdjacentLanes(const HR_TrafficCar& car) const;
  /// The cars whose lane is `laneIndex`, active or not, into `out` (cleared first).
  void GetCarsOnLane(int laneIndex, std::vector<HR_TrafficCar*>& out) const;
  const std::vector<platform::Ref<HR_TrafficCar>>& cars() const { return _trafficCars; }
  int laneCount() const { return static_cast<int>(lines.size()); }
  float LaneX(int lane) const;

  bool animateNow = true;
  platform::Ref<platform::GameObject> reference;
  std::vector<platform::Ref<platform::GameObject>> lines;
  std::vector<TrafficCars> trafficCars;
  std::vector<platform::Ref<HR_TrafficCar>> _trafficCars;
  bool LifterTruck = false;
  bool onetime = false;
};
