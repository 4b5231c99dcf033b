// Dropdown: value changes and the caption.
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace platform {

// Keeps a chosen index within the option list and shows the matching text in the caption. Changes
// to the value or options through the methods end in RefreshCaption, while code that edits
// `options` directly does not update the caption.
STUNT_REGISTER_COMPONENT(Dropdown, "Dropdown")

void Dropdown::Describe(TypeBuilder<Dropdown>& t) {
  t.Method("SetValue", &Dropdown::SetValue);
  t.Method("Hide", &Dropdown::Hide);
}

void Dropdown::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v("options", options);
  v("value", value_);
  v("captionText", captionText);
}

int Dropdown::Clamp(int v) const {
  // Returns early because an empty list would give std::clamp an upper bound of -1, below its
  // lower bound.
  if (options.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
  // Clamping comes before the comparison: with three options and value 2, setting 9 gives 2 again
  // and raises no event.
  const int v = Clamp(value);
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamp(value);
  RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshCaption();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Resets the index without raising `onValueChanged`.
  value_ = 0;
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  Text* caption = captionText.Get();
  if (!caption) return;
  // Clamps again because Reflect can load a value that lies outside the options.
  caption->SetText(options.empty() ? std::string() : options[static_cast<size_t>(Clamp(value_))]);
}

}  // namespace platform
