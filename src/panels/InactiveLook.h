// InactiveLook: makes a button that can do nothing look so. While its button takes no clicks
// (not interactable, itself or through a canvas group above) the button fades to
// `inactiveAlpha` and `reason` (a label saying why, optional) is shown in place of `activeOnly`
// (its normal caption, optional); the moment it takes clicks again it comes back. The look is
// changed only when the state changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

class InactiveLook : public platform::Component {
  STUNT_COMPONENT(InactiveLook, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  /// Finds the button on this object (and adds the canvas group that fades it, if missing).
  void OnStart() override;
  void OnFrame() override;

  /// The faded button's opacity.
  float inactiveAlpha = 0.45f;
  /// Shown only while the button can do nothing: why (optional).
  platform::Ref<platform::GameObject> reason;
  /// Shown only while the button works (optional).
  platform::Ref<platform::GameObject> activeOnly;

  /// Whether the button shows as inactive.
  bool inactive() const { return inactive_; }

 private:
  void Apply(bool inactive);

  platform::Ref<platform::Button> button_;
  platform::Ref<platform::CanvasGroup> group_;
  bool inactive_ = false;
  bool applied_ = false;
};
