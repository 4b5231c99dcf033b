// LaneManager: the lane table of the endless road — lane markers from left to right (only their
// x counts) and the lane the player's car is heading for. Lane requests past the outermost lane
// keep the index and return the outermost lane.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class LaneManager : public platform::Component {
  STUNT_COMPONENT(LaneManager, platform::Component)

 public:
  /// The first lane manager created; null once its scene is gone.
  static platform::Ref<LaneManager> Instance;

  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;

  platform::Transform* CurrentLane() const;
  int CurrentLaneIndex() const { return currentLane; }
  platform::Transform* SwitchToRightLane();
  platform::Transform* SwitchToLeftLane();
  /// From lane 0 right, from the last lane left, otherwise left on a draw of 1 and right on 0
  /// or 2.
  platform::Transform* AutoSwitchLaneRandomly();
  int laneCount() const { return static_cast<int>(totalLanes.size()); }

  /// Lane markers, left to right.
  std::vector<platform::Ref<platform::GameObject>> totalLanes;
  /// Index of the lane the car is heading for; the middle of five at the start.
  int currentLane = 2;

 private:
  platform::Transform* Lane(int index) const;
};
