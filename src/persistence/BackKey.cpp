// BackKey: both sources of the back key.
#include "persistence/BackKey.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"

bool BackKey::Pressed(platform::World& world) {
  if (world.input().GetKeyDown(platform::Key::Escape)) return true;
  return world.hasServices() && world.services().application.BackKeyPressed();
}
