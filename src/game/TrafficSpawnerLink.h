// TrafficSpawnerLink: what the endless variant of the level scene manager asks of the traffic
// spawner (`TrafficSpawner`) as the run speeds up: a shorter interval between two cars. The
// spawner implements it; LevelManager finds it on its `Traffic_Spawner` object.
#pragma once

class TrafficSpawnerLink {
 public:
  /// Sets `carSpawnDelay`, seconds between two spawned cars.
  virtual void SetCarSpawnDelay(float seconds) = 0;

 protected:
  ~TrafficSpawnerLink() = default;
};
