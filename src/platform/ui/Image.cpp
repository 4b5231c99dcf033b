// Image: fields and the clamped fill.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Registers the component and describes its enums and fields, keeping the fill amount in range
// whether it arrives through a visitor or the setter.
STUNT_REGISTER_COMPONENT(Image, "Image")

const EnumInfo& DescribeEnum(ImageType*) {
  static const EnumInfo info{"ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}}};
  return info;
}

const EnumInfo& DescribeEnum(FillMethod*) {
  static const EnumInfo info{
      "FillMethod",
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}}};
  return info;
}

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v("sprite", sprite);
  v("type", type);
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v("preserveAspect", preserveAspect);
  v("fillAmount", fillAmount_);
  // A visitor that writes the field bypasses the setter, so the range is restored here.
  SetFillAmount(fillAmount_);
}

void Image::SetFillAmount(float amount) {
  // NaN compares false with both bounds, so clamp alone would let it through.
  fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace platform
