// TrafficSpawner: pooled cars at intervals ahead of the player.
#include "endless/TrafficSpawner.h"

#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"
#include "platform/services/Services.h"

// Counts down every frame, spawns a car when the time runs out and starts again from
// carSpawnDelay. A changed delay therefore applies from the next countdown: with 1.5 seconds left,
// a cut from 2 to 1 still waits those 1.5 seconds. The player is looked up once, at start, and its
// z decides where cars appear.
STUNT_REGISTER_COMPONENT(TrafficSpawner, "TrafficSpawner")

void TrafficSpawner::Describe(platform::TypeBuilder<TrafficSpawner>& t) {
  t.Method("spawnCar", &TrafficSpawner::spawnCar);
}

void TrafficSpawner::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("carSpawnDelay", carSpawnDelay);
  v("TrafficCar", TrafficCar);
  v("SpawnPoints", SpawnPoints);
  v.Runtime("_spawnDelay", _spawnDelay);
  v.Runtime("_player", _player);
  v("SpawningDist", SpawningDist);
}

void TrafficSpawner::OnStart() {
  _player = world().FindWithTag("Player");
  _spawnDelay = carSpawnDelay;
}

void TrafficSpawner::OnFrame() {
  _spawnDelay -= world().time().deltaTime();
  if (_spawnDelay > 0) return;
  spawnCar();
  _spawnDelay = carSpawnDelay;
}

void TrafficSpawner::spawnCar() {
  // With an empty list there is no valid index to draw.
  if (SpawnPoints.empty() || TrafficCar.empty()) return;
  platform::Random& random = world().services().random;
  const platform::GameObject* point =
      SpawnPoints[static_cast<size_t>(random.Range(0, static_cast<int>(SpawnPoints.size())))].Get();
  const platform::Template* car =
      TrafficCar[static_cast<size_t>(random.Range(0, static_cast<int>(TrafficCar.size())))].Get();
  // Checked after the draws, so a lost run still uses up two random numbers per attempt.
  if (GameManager::Instance().fail) return;
  if (!point || !car || !_player) {
    platform::Log::Error(
        "TrafficSpawner: a spawn point, a car template or the player is missing !");
    return;
  }
  // The point gives x, y and rotation but not z: with the player at z 100 and the default distance
  // the car appears at z 350.
  const platform::Vector3 at = point->transform().position();
  world().System<platform::PoolRegistry>().Get(kPoolName).Spawn(
      *car, {at.x, at.y, _player->transform().position().z + SpawningDist},
      point->transform().rotation());
}
