// PhysicsSystem: the world's hook into the fixed step.
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/CpuClock.h"
#include "platform/core/World.h"
#include "platform/physics/internal/PhysicsWarmup.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), engine_(std::make_unique<physics_internal::PhysicsWorld>(world)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnPhysicsStep(float dt) {
  const double start = ThreadCpuSeconds();
  engine_->Step(dt);
  stepSeconds_ += ThreadCpuSeconds() - start;
}

bool PhysicsSystem::WarmUpAfterSceneLoad() {
  // A load, and whatever the front end did after it, leave the caches full of other things:
  // the first step would fetch Bullet's code and the world's step data from memory again,
  // inside a frame of play.
  if (world_.scenesActivated() == scenesWarmed_) return false;
  scenesWarmed_ = world_.scenesActivated();
  physics_internal::WarmUpWorldData(engine_->bullet());
  physics_internal::WarmUpPhysicsCode();
  return true;
}

int PhysicsSystem::touchingPairs() const {
  return engine_->contacts().touching();
}

}  // namespace platform
