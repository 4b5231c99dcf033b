// PhysicsSystem: the world's hook into the fixed step.
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/CpuClock.h"
#include "platform/core/World.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

PhysicsSystem::PhysicsSystem(World& world)
    : engine_(std::make_unique<physics_internal::PhysicsWorld>(world)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnPhysicsStep(float dt) {
  const double start = ThreadCpuSeconds();
  engine_->Step(dt);
  stepSeconds_ += ThreadCpuSeconds() - start;
}

int PhysicsSystem::touchingPairs() const {
  return engine_->contacts().touching();
}

}  // namespace platform
