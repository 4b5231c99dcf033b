// GhostRacers: while a race scene is loaded, the computer-driven racers' layer passes through
// the player's car and through itself. Every racer follows the same centre line, so bodies
// that touched would pile up at the first bend and a car on its roof has no way back for the
// computer; the racers still meet the road, ramps and finish line like any car.
#pragma once

#include "platform/core/Component.h"

class GhostRacers : public platform::Component {
  STUNT_COMPONENT(GhostRacers, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Layer of the computer-driven racers.
  int racerLayer = 9;
  /// Layer of the player's cars.
  int playerLayer = 8;

 private:
  bool applied_ = false;
};
