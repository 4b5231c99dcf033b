// CarInputButton: the list of enabled on-screen car controls.
#include "platform/vehicle/CarInputButton.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {
// Keeps one process-wide list of enabled buttons, so that Pressed can answer for an input without
// its caller holding any button object. OnEnable and OnDisable add and remove entries, with
// listed_ recording membership. The list holds plain pointers, so a button has to leave it before
// it is destroyed.
std::vector<CarInputButton*>& Enabled() {
  static std::vector<CarInputButton*> list;
  return list;
}
}  // namespace

const EnumInfo& DescribeEnum(CarInput*) {
  static const EnumInfo info{
      "CarInput",
      {{"Throttle", 0}, {"Brake", 1}, {"Handbrake", 2}, {"SteerLeft", 3}, {"SteerRight", 4}}};
  return info;
}

STUNT_REGISTER_COMPONENT(CarInputButton, "CarInputButton")

void CarInputButton::Describe(TypeBuilder<CarInputButton>& t) {
  t.Method("PointerDown", &CarInputButton::PointerDown)
      .Method("PointerUp", &CarInputButton::PointerUp);
}

void CarInputButton::Reflect(FieldVisitor& v) {
  Super::Reflect(v);
  v("input", input);
  v("pressing", pressing);
}

void CarInputButton::OnEnable() {
  if (!listed_) Enabled().push_back(this);
  listed_ = true;
}

void CarInputButton::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  listed_ = false;
}

CarInputButton::~CarInputButton() {
  // Without this, a button destroyed while listed would leave Pressed reading a dead pointer.
  if (listed_) OnDisable();
}

bool CarInputButton::Pressed(CarInput which) {
  for (const CarInputButton* b : Enabled()) {
    if (b->input == which && b->pressing) return true;
  }
  return false;
}

}  // namespace platform
