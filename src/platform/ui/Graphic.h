// Graphic: the base of what a canvas draws (images, texts): a colour and whether the pointer
// can hit it.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class Graphic : public Component {
  STUNT_COMPONENT(Graphic, Component)

 public:
  void Reflect(FieldVisitor& v) override;

  /// Tint; its alpha multiplies with the canvas groups above.
  Color color;
  /// Hit by the pointer (and so blocks what is below it).
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
};

}  // namespace platform
