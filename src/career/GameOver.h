// GameOver: what the failure panel shows for one reason a level can be lost (the level
// controller's `States`, indexed by the reason number the course passes on).
#pragma once

#include <string>

#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

class GameOver {
 public:
  /// The reason numbers the game passes on, in the order of every level scene's `States`.
  enum ReasonIndex : int { kCrashed = 0, kTimeUp = 1, kOutOfFuel = 2, kOutranked = 3 };

  void Reflect(platform::FieldVisitor& v);

  platform::SpriteRef Icon;
  std::string Reason;
};
