// PlayerSpawn: where the player's car of a level starts.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class PlayerSpawn {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// Object whose position and rotation the car takes.
  platform::Ref<platform::GameObject> SpawnPoint;
};
