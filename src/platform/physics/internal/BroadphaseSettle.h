// SettleInBroadphase: puts a still object's proxy straight into the broadphase's tree of still
// proxies. Bullet files every new proxy with the moving ones and moves those that kept still
// over to the still tree two steps later, all at once: a level's thousand static colliders make
// that step the heaviest of the level, and until then the moving tree is searched against
// itself with all of them in it.
#pragma once

class btCollisionObject;
struct btDbvtBroadphase;

namespace platform::physics_internal {

/// Does nothing for an object outside the broadphase or already in the still tree.
void SettleInBroadphase(btDbvtBroadphase& broadphase, btCollisionObject& object);

}  // namespace platform::physics_internal
