// TrafficSpawner: the simple traffic of the level scene manager's endless variant. At an
// interval that the manager shortens as the run speeds up, it takes a car from the pool
// "Traffic" onto a random lane a fixed distance ahead of the player; nothing comes once the
// level is lost.
#pragma once

#include <vector>

#include "game/TrafficSpawnerLink.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"

class TrafficSpawner : public platform::Component, public TrafficSpawnerLink {
  STUNT_COMPONENT(TrafficSpawner, platform::Component)

 public:
  /// The pool the spawned cars come from and go back to.
  static constexpr const char* kPoolName = "Traffic";

  static void Describe(platform::TypeBuilder<TrafficSpawner>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  void spawnCar();
  void SetCarSpawnDelay(float seconds) override { carSpawnDelay = seconds; }

  /// Seconds between two cars.
  float carSpawnDelay = 2;
  std::vector<platform::TemplateRef> TrafficCar;
  std::vector<platform::Ref<platform::GameObject>> SpawnPoints;
  float _spawnDelay = 2;
  platform::Ref<platform::GameObject> _player;
  /// How far ahead of the player cars appear (m).
  float SpawningDist = 250;
};
