// check_Dropping: the reload on landing.
#include "course/check_Dropping.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

// Reloads the mini game's scene when a collider tagged "Land" enters; anything with another tag is
// ignored.
STUNT_REGISTER_COMPONENT(check_Dropping, "check_Dropping")

void check_Dropping::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("Land")) world().LoadScene("Car2dGame");
}
