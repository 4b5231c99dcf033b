// PoolSetup: pre-warming.
#include "platform/fx/PoolSetup.h"

#include "platform/core/World.h"
#include "platform/fx/PoolRegistry.h"

namespace platform {

// Asks the registry for the named pool, creating it if needed, and fills it on creation.
STUNT_REGISTER_COMPONENT(PoolSetup, "PoolSetup")

void PoolSetup::Reflect(FieldVisitor& v) {
  v("pool", pool);
  v("items", items);
}

void PoolSetup::OnCreate() {
  Pool& p = world().System<PoolRegistry>().Get(pool);
  for (const PoolItem& item : items) {
    // Items without a template are skipped.
    if (item.tmpl) p.Prewarm(*item.tmpl.Get(), item.count);
  }
}

}  // namespace platform
