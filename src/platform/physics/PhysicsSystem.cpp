// PhysicsSystem: the world's hook into the fixed step.
#include "platform/physics/PhysicsSystem.h"

#include <ctime>

#include "platform/core/World.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace platform {

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), engine_(std::make_unique<physics_internal::PhysicsWorld>(world)) {}

PhysicsSystem::~PhysicsSystem() = default;

namespace {

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

void PhysicsSystem::OnPhysicsStep(float dt) {
  const double start = ThreadSeconds();
  engine_->Step(dt);
  stepSeconds_ += ThreadSeconds() - start;
}

int PhysicsSystem::touchingPairs() const {
  return engine_->contacts().touching();
}

}  // namespace platform
