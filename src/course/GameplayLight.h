// GameplayLight: the look of one course area, as the fog triggers fade towards it.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

class GameplayLight {
 public:
  void Reflect(platform::FieldVisitor& v);

  platform::Color fogColor;
};
