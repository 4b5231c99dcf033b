// CarboostHandler: registration and the booster look-up.
#include "course/CarboostHandler.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

// Publishes the scene's showroom cars through a static reference and looks up booster visuals by
// car and booster number. The reference outlives any one scene object, so a process reset hook
// clears it.
STUNT_REGISTER_COMPONENT(CarboostHandler, "CarboostHandler")

namespace {
// Booster number that means "no booster fitted".
constexpr int kNoBooster = 5;

const bool g_carboostHandlerRegistered = platform::ProcessStatics::Register(
    "CarboostHandler", [] { CarboostHandler::instance = nullptr; });
}  // namespace

void CarboostHandler::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("cardetails", cardetails);
}

void CarboostHandler::OnCreate() {
  (void)g_carboostHandlerRegistered;
  instance = this;
}

void CarboostHandler::OnStart() {
  // Set again at start, so among several registries the last one to run either hook is the one in
  // use.
  instance = this;
}

platform::GameObject* CarboostHandler::BoosterVisual(int car, int booster) const {
  if (car < 0 || car >= static_cast<int>(cardetails.size())) {
    platform::Log::Error("CarboostHandler: no showcase car at index ", car);
    return nullptr;
  }
  const std::vector<platform::Ref<platform::GameObject>>& visuals = cardetails[car].Booster;
  if (booster >= 0 && booster < static_cast<int>(visuals.size())) return visuals[booster].Get();
  // Number 5 without an entry is a normal answer and stays silent; a 7, say, is logged.
  if (booster != kNoBooster) {
    platform::Log::Error("CarboostHandler: car ", car, " has no booster visual ", booster);
  }
  return nullptr;
}
