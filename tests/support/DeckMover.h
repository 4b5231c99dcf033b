// DeckMover: a test component that moves and turns its object at a steady rate every physics
// step, as an animated deck does. Include it from one source of a test program: it registers
// the component type.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace stunt::test {

/// Moves and turns its object at a steady rate every physics step, as an animated deck does.
class DeckMover : public platform::Component {
  STUNT_COMPONENT(DeckMover, platform::Component)

 public:
  void OnPhysicsStep() override {
    const float dt = world().time().deltaTime();
    transform().SetPosition(transform().position() + velocity * dt);
    transform().SetRotation(glm::angleAxis(glm::radians(spin * dt), platform::Vector3(0, 1, 0)) *
                            transform().rotation());
  }
  platform::Vector3 velocity{0, 0, 0};
  float spin = 0;  // degrees per second about the vertical
};
STUNT_REGISTER_COMPONENT(DeckMover, "DeckMover")

}  // namespace stunt::test
