// Canvas: scaling and registration with the UI system.
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace platform {

// Works out how many screen pixels one canvas unit covers and keeps the UI system's list of
// canvases current. Enabling adds the canvas and disabling removes it, while the scale is computed
// afresh from the fields on each call.
STUNT_REGISTER_COMPONENT(Canvas, "Canvas")

const EnumInfo& DescribeEnum(CanvasScaleMode*) {
  static const EnumInfo info{"CanvasScaleMode",
                             {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}};
  return info;
}

void Canvas::Reflect(FieldVisitor& v) {
  v("sortOrder", sortOrder);
  v("scaleMode", scaleMode);
  v("referenceResolution", referenceResolution);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("scaleFactor", scaleFactor);
}

void Canvas::OnEnable() {
  world().System<UiSystem>().AddCanvas(*this);
}
void Canvas::OnDisable() {
  world().System<UiSystem>().RemoveCanvas(*this);
}

float Canvas::ScaleFor(Vector2 screen) const {
  // A size of zero or less has no usable logarithm, so those cases take the fixed factor too, or 1
  // if that is not positive.
  if (scaleMode == CanvasScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
      referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
    return scaleFactor > 0 ? scaleFactor : 1;
  }
  // Blending exponents treats doubling and halving evenly: a 2560x720 screen on a 1280x720
  // reference gives 1 and 0, so a match of 0.5 yields 2^0.5, about 1.41.
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(byWidth + (byHeight - byWidth) * m);
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not count itself.
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

}  // namespace platform
