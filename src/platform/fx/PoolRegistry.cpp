// PoolRegistry: pools by name and their per-frame update.
#include "platform/fx/PoolRegistry.h"

#include "platform/core/World.h"

namespace platform {

// Finds pools by a linear search on name and hands them all the same game time each frame.
Pool* PoolRegistry::Find(std::string_view name) const {
  for (auto& p : pools_) {
    if (p->name() == name) return p.get();
  }
  return nullptr;
}

Pool& PoolRegistry::Get(std::string_view name) {
  if (Pool* p = Find(name)) return *p;
  // Each pool has its own allocation, so references stay valid as the list grows.
  pools_.push_back(std::make_unique<Pool>(world_, std::string(name)));
  return *pools_.back();
}

void PoolRegistry::OnFrame(float) {
  const double now = world_.time().gameTime();
  for (auto& p : pools_) p->Update(now);
}

}  // namespace platform
