// GhostRacers: switches the racers' collisions off and back on with the component.
#include "race/GhostRacers.h"

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

STUNT_REGISTER_COMPONENT(GhostRacers, "GhostRacers")

namespace {
bool ValidLayer(int layer) {
  return layer >= 0 && layer < 32;
}
}  // namespace

void GhostRacers::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("racerLayer", racerLayer);
  v("playerLayer", playerLayer);
}

void GhostRacers::OnEnable() {
  if (!ValidLayer(racerLayer) || !ValidLayer(playerLayer) || racerLayer == playerLayer) {
    platform::Log::Error("GhostRacers: layers ", racerLayer, " and ", playerLayer,
                         " must be two different layers from 0 to 31; racers stay solid");
    return;
  }
  platform::Physics::IgnoreLayerCollision(racerLayer, playerLayer, true);
  platform::Physics::IgnoreLayerCollision(racerLayer, racerLayer, true);
  applied_ = true;
}

void GhostRacers::OnDisable() {
  if (!applied_) return;
  // Other scenes put their own bodies on these layers and expect them solid.
  platform::Physics::IgnoreLayerCollision(racerLayer, playerLayer, false);
  platform::Physics::IgnoreLayerCollision(racerLayer, racerLayer, false);
  applied_ = false;
}
