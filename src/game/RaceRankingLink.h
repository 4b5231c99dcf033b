// RaceRankingLink: what the level scenes ask of the race ranking (RankManager): the player's car
// stops the ranking at the finish line, and the multiplayer result panel lists the racers. The
// ranking implements it. Only race scenes hold one; elsewhere Find returns null and both
// callers skip their step.
#pragma once

#include <vector>

#include "game/RacerLink.h"
#include "platform/core/World.h"

class RaceRankingLink {
 public:
  /// Freezes the places as they are now.
  virtual void StopUpdatingRanks() = 0;
  /// Every racer, in scene order (not in rank order).
  virtual std::vector<const RacerLink*> GetRacerVehicles() const = 0;

  /// The ranking of the loaded scenes, or null when there is none. A scene search: call it on
  /// events, not every frame.
  static RaceRankingLink* Find(const platform::World& world) {
    return world.FindFirst<RaceRankingLink>();
  }

 protected:
  ~RaceRankingLink() = default;
};
