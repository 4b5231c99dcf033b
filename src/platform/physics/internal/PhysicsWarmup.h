// The physics warm-up after a scene load. A level's first step is otherwise its heaviest frame:
// the load (and the front end's work after it) has pushed the code of the step, the
// narrowphase, the solver and the wheel rays out of the caches, and the world's own objects and
// broadphase trees with them. WarmUpWorldData reads the world's step data back in and
// WarmUpPhysicsCode runs Bullet's step once on a small world of its own; neither changes
// anything that a simulation reads.
#pragma once

class btCollisionWorld;

namespace platform::physics_internal {

/// Builds, steps and drops a private world (a floor, a ramp of triangles, a car of boxes on ray
/// wheels, a sphere, a moving deck and a trigger). It shares nothing with any other world: no
/// simulation reads what it leaves behind. Cheap enough to run after every scene load.
void WarmUpPhysicsCode();

/// Reads through what every step of `world` walks — its objects, their broadphase proxies, the
/// broadphase trees, the overlapping pairs and the contact manifolds — and writes none of it.
void WarmUpWorldData(btCollisionWorld& world);

}  // namespace platform::physics_internal
