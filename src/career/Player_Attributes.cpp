// Player_Attributes: the fields a scene sets.
#include "career/Player_Attributes.h"

// Exposes the car and both alternatives for its controls, each alternative as a flag paired with
// its reference.
void Player_Attributes::Reflect(platform::FieldVisitor& v) {
  v("PlayerObject", PlayerObject);
  v("isCanvasGroup", isCanvasGroup);
  v("_PlayerControlsGroup", _PlayerControlsGroup);
  v("isGameObject", isGameObject);
  v("_PlayerControlsObject", _PlayerControlsObject);
}
