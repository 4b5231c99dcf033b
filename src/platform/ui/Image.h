// Image: a sprite drawn on the canvas, tinted, optionally filled part-way (gauges, stars,
// timers). The fill amount is clamped to 0..1.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
const EnumInfo& DescribeEnum(ImageType*);
const EnumInfo& DescribeEnum(FillMethod*);

class Image : public Graphic {
  STUNT_COMPONENT(Image, Graphic)

 public:
  void Reflect(FieldVisitor& v) override;

  SpriteRef sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Where the fill starts: 0 left/bottom, 1 right/top (radial fills count corners 0..3).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace platform
