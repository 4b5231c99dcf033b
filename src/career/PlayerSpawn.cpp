// PlayerSpawn: the fields a scene sets.
#include "career/PlayerSpawn.h"

void PlayerSpawn::Reflect(platform::FieldVisitor& v) {
  v("SpawnPoint", SpawnPoint);
}
