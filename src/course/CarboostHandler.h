// CarboostHandler: the car-showcase registry of the car-selection scene. It lists every
// showroom car with its booster visuals, in catalogue order, so the car selection and the
// booster panel can show the booster fitted to the displayed car.
#pragma once

#include <vector>

#include "course/Car.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CarboostHandler : public platform::Component {
  STUNT_COMPONENT(CarboostHandler, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;

  /// Registers itself as `instance`. Done at creation rather than on the first frame, so the
  /// screens that read it on their own first frame always find it.
  void OnCreate() override;
  void OnStart() override;

  /// The registry of the loaded car-selection scene (the latest one created); null when that
  /// scene is gone.
  static inline platform::Ref<CarboostHandler> instance;

  /// Booster visual `booster` of car `car`, or null (logged) when either is outside the
  /// authored arrays. Entry 5 of a car with only five visuals is "no booster": null, no log.
  platform::GameObject* BoosterVisual(int car, int booster) const;

  /// Showroom cars in catalogue order.
  std::vector<Car> cardetails;
};
