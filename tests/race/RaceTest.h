// RaceTest: a world with a straight route of waypoints 20 m apart along +Z, racers placed by
// hand and a live player record in the race mode (or another mode), stepped at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/WaypointChain.h"
#include "race/RankManager.h"
#include "race/VehicleStats.h"
#include "support/WorldTest.h"

namespace stunt::test {

class RaceTest : public WorldTest {
 protected:
  static constexpr int kWaypoints = 6;
  static constexpr float kSpacing = 20;

  RaceTest() {
    platform::ProcessStatics::ResetAll();
    Mode(5);
  }
  ~RaceTest() override {
    world.reset();
    platform::ProcessStatics::ResetAll();
  }

  void Mode(int mode) {
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->ModeNo = mode;
  }

  /// The route: waypoints at z = 0, 20, 40 ... on the ground.
  platform::WaypointChain* Route() {
    platform::GameObject* route = world->CreateObject("Route");
    auto* chain = route->AddComponent<platform::WaypointChain>();
    chain->closed = false;
    for (int i = 0; i < kWaypoints; ++i) {
      world->CreateObject("WP_" + std::to_string(i), &route->transform())
          ->transform()
          .SetPosition({0, 0, i * kSpacing});
    }
    return chain;
  }

  /// A racer object at `position` with its statistics.
  VehicleStats* Racer(const std::string& name, platform::Vector3 position = {0, 0, -100}) {
    platform::GameObject* car = world->CreateObject(name);
    car->transform().SetPosition(position);
    auto* stats = car->AddComponent<VehicleStats>();
    stats->SetRacerName(name);
    return stats;
  }

  RankManager* Ranking() { return world->CreateObject("RankManager")->AddComponent<RankManager>(); }
};

}  // namespace stunt::test
