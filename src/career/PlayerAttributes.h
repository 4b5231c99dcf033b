// PlayerAttributes: a car of the car-selection catalogue, authored in the scene. Only the
// fields the saved car list is reconciled with so far; the car-selection screen adds the rest.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Reflection.h"

class PlayerAttributes {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// Unique car name; the key into the saved car list.
  std::string Name;
  /// Authored lock; overwritten from the save each time the car-selection screen starts.
  bool Locked = false;
  /// Rewarded videos needed to unlock the car; copied into the save on the first run.
  int32_t VideoCount = 0;
};
