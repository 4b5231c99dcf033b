// HR_TrafficPooling: the traffic pool of the endless road. It builds its traffic cars once, at
// scene load when the run's controller asks (BuildTraffic) or else on its first enable, and
// keeps them: switched off and on again it reuses the cars it has. Every frame it moves each
// car that is more than 100 m behind or 250 m ahead of the camera to a random lane 150 to 499 m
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

  /// Builds the pool's cars unless it has them already (the run's controller calls it at scene
  /// load, so that no pool is built during play).
  void BuildTraffic();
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
  /// The pool has built its cars (every pool builds them once, the lifter trucks' too).
  bool onetime = false;
};
