// Canvas: the root of a screen-space overlay of UI elements. It covers the whole screen; with
// ScaleWithScreenSize its units are pixels of the reference resolution, scaled to the screen by
// width, height or a blend of both. Root canvases draw in sort order (then the order they were
// enabled in), each in hierarchy order; a canvas below another canvas is part of that one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
const EnumInfo& DescribeEnum(CanvasScaleMode*);

class Canvas : public Component {
  STUNT_COMPONENT(Canvas, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  int sortOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280, 720};
  /// 0 scales by width, 1 by height, between blends them (logarithmically).
  float matchWidthOrHeight = 0;
  /// Screen pixels per canvas unit with ConstantPixelSize.
  float scaleFactor = 1;

  /// Screen pixels per canvas unit on a screen of that size.
  float ScaleFor(Vector2 screenSize) const;
  /// No canvas above it.
  bool isRootCanvas() const;
};

}  // namespace platform
