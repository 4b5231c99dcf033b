// RankManager: the live ranking of a race. When play starts in the race mode it collects every
// racer of the scene once and then, ten times a second from 1.1 s on, ranks them by the path
// still ahead of them (the path from the waypoint each is heading for to the last one). Racers
// heading for the same waypoint tie, and a tie keeps the order in which the scene listed them.
// The player's car freezes the places at the finish line.
#pragma once

#include <utility>
#include <vector>

#include "game/RaceRankingLink.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "race/VehicleStats.h"

class RankManager : public platform::Component, public RaceRankingLink {
  STUNT_COMPONENT(RankManager, platform::Component)

 public:
  /// Seconds after the start before the racers are collected; then the first update comes
  /// 1 s later, and one every 0.1 s after that.
  static constexpr float kCollectDelay = 0.1f;
  static constexpr float kFirstUpdate = 1;
  static constexpr float kUpdateInterval = 0.1f;

  /// The registered manager; null once its scene is gone.
  static platform::Ref<RankManager> Instance;

  static void Describe(platform::TypeBuilder<RankManager>& t);
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers `Instance` unless a live one is registered.
  void OnCreate() override;
  /// In the race mode, starts collecting the racers.
  void OnStart() override;

  /// Number of racers entered at the last update.
  int TotalRacers() const { return static_cast<int>(_racers.size()); }
  /// Ranks every racer again by its remaining path, shortest first, ties in `racers` order.
  void UpdateRanks();
  /// Freezes the places as they are now.
  void StopUpdatingRanks() override;
  /// The racers in `racers` order (not rank order).
  std::vector<const RacerLink*> GetRacerVehicles() const override;

  /// Every racer of the scene, in scene order, collected once.
  std::vector<platform::Ref<VehicleStats>> racers;
  /// Each racer with its remaining path (metres) at the last update, in `racers` order.
  std::vector<std::pair<platform::Ref<VehicleStats>, float>> _racers;
  /// The remaining paths in rank order at the last update.
  std::vector<float> temp;

 private:
  platform::Routine Collect();
  /// Enters every live racer with its remaining path, in `racers` order.
  void Enter();

  /// `_racers` indices in rank order; kept to sort without allocating.
  std::vector<size_t> order_;
  bool stopped_ = false;
};
