// LaneAutopilot: a driver for a car that keeps to lanes and only asks to change lane, left or
// right, with the arrow keys (as a player taps them). It looks ahead along each lane for
// objects whose root carries `avoidTag` and for triggers carrying one of `seekTags`, and taps
// towards the neighbouring lane that is clear beside the car and has more free road (or more
// to pick up) ahead. An object whose root holds a trigger tagged `rideTag` ahead of the car (a
// ramp to drive onto) is not avoided: that trigger counts as a pickup. It also presses any of
// `pressWhenShown` that comes up (a start button). With `steerAxis` set it drives a freely steered
// car instead: it holds the steering axis (as a gamepad stick would) towards the chosen lane, so
// the car slides over and straightens there. With `leftButtons` and `rightButtons` set it holds
// the first of them on screen down (as a finger would) while the car is short of the chosen
// lane (a pair for each layout of the controls). With `planPath` set it plans its way through
// the traffic on a grid ahead instead of weighing each lane's free road.
//
// Front ends and scenarios use it to drive the lane mode unattended; it is not part of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace platform {

class Collider;

class LaneAutopilot : public Component {
  STUNT_COMPONENT(LaneAutopilot, Component)

 public:
  static void Describe(TypeBuilder<LaneAutopilot>& t);
  void Reflect(FieldVisitor& v) override;
  void OnFrame() override;

  /// Takes over the car (its lane changes); false without a car or without two lanes.
  bool Engage(GameObject* target);
  void Disengage();
  bool engaged() const { return engaged_; }
  /// Lane changes asked for since engaged.
  int laneChanges() const { return laneChanges_; }

  /// Lane markers left to right; only their x counts.
  std::vector<Ref<GameObject>> lanes;
  std::string avoidTag = "Traffic";
  std::vector<std::string> seekTags{"Coin"};
  /// Triggers that make their root something to drive into rather than round; empty for none.
  std::string rideTag;
  std::vector<Ref<Button>> pressWhenShown;
  /// How far ahead it looks (m), and the room it wants beside the car to move over (m behind,
  /// m ahead).
  float lookAhead = 140;
  float sideRoomBehind = 9;
  float sideRoomAhead = 14;
  /// Seconds between two decisions, and after a lane change.
  float thinkEvery = 0.1f;
  float settleTime = 0.45f;
  bool steerAxis = false;
  /// Plans a way through the traffic ahead rather than weighing each lane's free road: the
  /// traffic is taken to close in at the car's speed less `trafficSpeed` (m/s), and one lane
  /// over to take `laneChangeTime` seconds.
  bool planPath = false;
  float trafficSpeed = 0;
  float laneChangeTime = 0.3f;
  /// Side buttons held while the car slides over; none for lane taps or steering.
  std::vector<Ref<Button>> leftButtons;
  std::vector<Ref<Button>> rightButtons;
  /// Steering per metre off the lane and per m/s of sideways speed (steerAxis).
  float steerPerMetre = 0.12f;
  float steerDamping = 0.25f;

 private:
  struct LaneView {
    float freeAhead;
    bool blockedBeside;
    int pickups;
    /// How far ahead the nearest ramp to ride is (m).
    float rideAt;
  };
  /// Notes where the lane markers stand for this decision.
  void MarkLanes();
  /// The lane whose marker (as noted) is nearest to `x`.
  int NearestLane(float x) const;
  void Look(const Vector3& at);
  void Decide();
  /// What a lane is worth now: its free road, and what there is to pick up or ride on it.
  float Score(int lane) const;
  /// The first step (-1, 0, 1) of the way that stays clear furthest ahead.
  int PlanStep(int here, float closingSpeed);
  void Tap(bool left);
  void Steer();
  void HoldButtons();
  /// The car follows a target lane of its own (steered or slid) rather than lane taps.
  bool Follows() const { return steerAxis || !leftButtons.empty() || !rightButtons.empty(); }
  void ReleaseButtons(const Button* except);

  Ref<GameObject> car_;
  bool engaged_ = false;
  int laneChanges_ = 0;
  float untilThink_ = 0;
  int release_ = 0;  // 1: the left key is down, 2: the right one
  int targetLane_ = -1;
  std::vector<LaneView> view_;
  /// The lane markers' x for this decision (NaN for one that is gone).
  std::vector<float> laneX_;
  // The plan's grid, lane by lane, a cell every few metres ahead: taken by traffic, reached,
  // and the first step of the way that reached it.
  std::vector<uint8_t> taken_;
  std::vector<int8_t> firstStep_;
  size_t cells_ = 0;
  std::vector<Collider*> found_;
  /// Roots with a `rideTag` trigger ahead, found by the last look.
  std::vector<const GameObject*> rides_;
};

}  // namespace platform
