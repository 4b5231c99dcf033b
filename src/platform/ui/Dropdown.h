// Dropdown: a choice among text options. A click opens or closes the option list (the front end
// draws it); Select picks an option and closes it. `onValueChanged` runs when the value changes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Text;

class Dropdown : public Selectable {
  STUNT_COMPONENT(Dropdown, Selectable)

 public:
  static void Describe(TypeBuilder<Dropdown>& t);
  void Reflect(FieldVisitor& v) override;
  void OnCreate() override { RefreshCaption(); }
  void OnPointerClick() override { expanded_ = !expanded_; }

  std::vector<std::string> options;
  /// Shows the chosen option's text.
  Ref<Text> captionText;
  Event<int> onValueChanged;

  int value() const { return value_; }
  /// Sets the value (clamped to the options) and notifies when it changed.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void Select(int index) {
    expanded_ = false;
    SetValue(index);
  }
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  bool expanded() const { return expanded_; }
  void Hide() { expanded_ = false; }

 private:
  int Clamp(int v) const;
  void RefreshCaption();

  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace platform
