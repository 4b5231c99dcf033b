// PlayerAttributes: the fields a scene sets.
#include "menus/PlayerAttributes.h"

// Names every member for the visitor; a field added to the class needs its own line here before a
// scene can set it.
void PlayerAttributes::Reflect(platform::FieldVisitor& v) {
  v("Name", Name);
  v("Info", Info);
  v("PlayerObject", PlayerObject);
  v("Speed", Speed);
  v("Handling", Handling);
  v("Acceleration", Acceleration);
  v("Locked", Locked);
  v("VideoCount", VideoCount);
  v("UnlockThroughCoins", UnlockThroughCoins);
  v("CoinsPrice", CoinsPrice);
  v("boosters", boosters);
}
