// PlayerAttributes: the fields a scene sets.
#include "career/PlayerAttributes.h"

void PlayerAttributes::Reflect(platform::FieldVisitor& v) {
  v("Name", Name);
  v("Locked", Locked);
  v("VideoCount", VideoCount);
}
