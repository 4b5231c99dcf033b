// BallGoal: the goal of a ball match. When the match ball (a rigid body tagged "Ball") rolls
// into its trigger, the goal's sparkles go off, the screen says so and the car that scored
// celebrates; 1.5 s later
// the level scene manager reports the task done, which wins the level. Only the first goal
// counts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class BallGoal : public platform::Component {
  STUNT_COMPONENT(BallGoal, platform::Component)

 public:
  /// Tag of the match ball.
  static constexpr const char* kBallTag = "Ball";
  /// Seconds between the goal and the report.
  static constexpr float kReportDelay = 1.5f;

  static void Describe(platform::TypeBuilder<BallGoal>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;

  /// Scheduled: the task is done.
  void Scored();

  /// Sparkles shown at the goal (optional).
  platform::Ref<platform::GameObject> Sparkls;
  /// The "GOAL!" line shown on the screen at the goal (optional).
  platform::Ref<platform::GameObject> Announcement;
  /// A goal has been scored.
  bool scored = false;
};
