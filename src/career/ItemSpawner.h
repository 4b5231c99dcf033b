// ItemSpawner: an object of a level moved to a given place when the level starts.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class ItemSpawner {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// The object moved.
  platform::Ref<platform::GameObject> Item;
  /// Object whose position and rotation the item takes.
  platform::Ref<platform::GameObject> SpawnPoint;
};
