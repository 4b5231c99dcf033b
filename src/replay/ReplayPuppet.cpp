// ReplayPuppet: mirroring a car's visible meshes.
#include "replay/ReplayPuppet.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace {

/// Copies the meshes of `from` and of its children switched on under it into `into`; the
/// count of meshes copied.
int Mirror(platform::World& world, const platform::Transform& from, platform::Transform& into,
           const platform::MaterialRef* material) {
  int copied = 0;
  for (const platform::MeshRenderer* mesh :
       from.gameObject().GetComponents<platform::MeshRenderer>()) {
    if (!mesh->enabled() || !mesh->visible) continue;
    auto* copy = into.gameObject().AddComponent<platform::MeshRenderer>();
    copy->mesh = mesh->mesh;
    copy->model = mesh->model;
    copy->size = mesh->size;
    copy->material = material ? *material : mesh->material;
    copy->castShadows = material == nullptr && mesh->castShadows;
    ++copied;
  }
  for (const platform::Transform* child : from.children()) {
    // Effects that come and go (nitro flames, the celebration) are left out with what is off.
    if (!child->gameObject().activeSelf()) continue;
    platform::GameObject* part = world.CreateObject(child->gameObject().name(), &into);
    part->transform().SetLocalPosition(child->localPosition());
    part->transform().SetLocalRotation(child->localRotation());
    part->transform().SetLocalScale(child->localScale());
    const int inside = Mirror(world, *child, part->transform(), material);
    if (inside == 0) world.Destroy(part);
    copied += inside;
  }
  return copied;
}

}  // namespace

bool ReplayPuppet::Build(platform::GameObject& root, const platform::GameObject& car,
                         const platform::MaterialRef* material) {
  platform::World& world = root.world();
  platform::Transform& t = root.transform();
  for (int i = t.childCount() - 1; i >= 0; --i) world.Destroy(&t.GetChild(i)->gameObject());
  return Mirror(world, car.transform(), t, material) > 0;
}
