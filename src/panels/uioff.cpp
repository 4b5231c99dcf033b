// uioff: its one field.
#include "panels/uioff.h"

STUNT_REGISTER_COMPONENT(uioff, "uioff")

void uioff::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("uibuttons", uibuttons);
}
