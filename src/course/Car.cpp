// Car: the fields a scene sets.
#include "course/Car.h"

void Car::Reflect(platform::FieldVisitor& v) {
  v("Model", Model);
  v("Booster", Booster);
}
