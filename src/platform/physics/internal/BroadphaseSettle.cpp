// SettleInBroadphase: the move Bullet's broadphase makes for a proxy that kept still over its
// stages, made at once.
#include "platform/physics/internal/BroadphaseSettle.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

namespace platform::physics_internal {

void SettleInBroadphase(btDbvtBroadphase& broadphase, btCollisionObject& object) {
  auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  constexpr int kStill = btDbvtBroadphase::STAGECOUNT;
  if (!proxy || proxy->stage == kStill) return;
  // Out of its stage's list (a list linked through links[0] back and links[1] on)...
  btDbvtProxy*& stage = broadphase.m_stageRoots[proxy->stage];
  if (proxy->links[0]) {
    proxy->links[0]->links[1] = proxy->links[1];
  } else {
    stage = proxy->links[1];
  }
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
  // ... to the front of the still list, and from the moving tree into the still one.
  btDbvtProxy*& still = broadphase.m_stageRoots[kStill];
  proxy->links[0] = nullptr;
  proxy->links[1] = still;
  if (still) still->links[0] = proxy;
  still = proxy;
  broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET].remove(proxy->leaf);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
  proxy->leaf = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].insert(bounds, proxy);
  proxy->stage = kStill;
  // As after Bullet's own move: the still tree is tidied a little each step from now on.
  broadphase.m_fixedleft = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_leaves;
  broadphase.m_needcleanup = true;
}

}  // namespace platform::physics_internal
