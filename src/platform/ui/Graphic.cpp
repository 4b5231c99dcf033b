// Graphic: shared fields of drawn canvas elements.
#include "platform/ui/Graphic.h"

namespace platform {

STUNT_REGISTER_COMPONENT(Graphic, "Graphic")

void Graphic::Reflect(FieldVisitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

}  // namespace platform
