// Car: one car of the car-showcase registry — its showroom model and the booster visuals that
// can be fitted to it, indexed by booster number (0 to 4; entry 5 stands for no booster).
#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

class Car {
 public:
  void Reflect(platform::FieldVisitor& v);

  /// The showroom model.
  platform::Ref<platform::GameObject> Model;
  /// Booster visuals by the "SelectedBooster" number; entry 5, where present, is the bare car.
  std::vector<platform::Ref<platform::GameObject>> Booster;
};
