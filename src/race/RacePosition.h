// RacePosition: the player's place in the race while it is on ("2/4"): shown from "GO!" until
// the player's car has finished, read from the live ranking. The text is written only when the
// place or the field changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "race/VehicleStats.h"

class RacePosition : public platform::Component {
  STUNT_COMPONENT(RacePosition, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<RacePosition>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  /// The race is on (bound to the countdown's "GO!").
  void ShowPosition();

  /// The place label ("2/4").
  platform::Ref<platform::Text> positionText;
  /// Shown while the place is; the label's badge (the label itself when not set).
  platform::Ref<platform::GameObject> badge;

 private:
  /// The player's statistics among the ranked racers (the car tagged "Player"), once found.
  VehicleStats* Player();
  void SetShown(bool on);

  bool racing_ = false;
  bool shown_ = true;
  platform::Ref<VehicleStats> player_;
  int rank_ = 0;
  int total_ = 0;
};
