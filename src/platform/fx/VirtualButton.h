// VirtualButton: a canvas element that holds a named virtual button ("LEFT", "RIGHT") while
// the pointer presses it. Needs a graphic that catches the pointer on it or below it.
#pragma once

#include <string>

#include "platform/ui/Selectable.h"

namespace platform {

class VirtualButton : public Selectable {
  STUNT_COMPONENT(VirtualButton, Selectable)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;
  void OnDisable() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  std::string buttonName;
  bool pressed() const { return pressed_; }

 private:
  int index_ = -1;
  bool pressed_ = false;
};

}  // namespace platform
