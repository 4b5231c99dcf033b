// GameplayLight: fields.
#include "course/GameplayLight.h"

// Exposes the fog colour to the visitor; there is no base class to reflect first.
void GameplayLight::Reflect(platform::FieldVisitor& v) {
  v("fogColor", fogColor);
}
