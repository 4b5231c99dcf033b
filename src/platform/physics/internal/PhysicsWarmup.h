// WarmUpPhysicsCode: runs Bullet's step once, on a small world of its own, so that the first
// steps of a level do not pay for the first use of its code. A level's first step is otherwise
// its heaviest frame: the code of the step, the narrowphase, the solver and the wheel rays is
// bound and paged in, and Bullet's scratch arrays are grown, all inside that frame.
#pragma once

namespace platform::physics_internal {

/// Builds, steps and drops a private world (a floor, a ramp of triangles, a car of boxes on ray
/// wheels, a sphere, a moving deck and a trigger). It shares nothing with any other world: no
/// simulation reads what it leaves behind. Cheap enough to run after every scene load.
void WarmUpPhysicsCode();

}  // namespace platform::physics_internal
