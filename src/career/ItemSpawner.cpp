// ItemSpawner: the fields a scene sets.
#include "career/ItemSpawner.h"

void ItemSpawner::Reflect(platform::FieldVisitor& v) {
  v("Item", Item);
  v("SpawnPoint", SpawnPoint);
}
