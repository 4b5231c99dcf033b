// MeshRenderer: fields.
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// Describes a drawable mesh's fields to visitors and keeps the enabled renderers in a shared list,
// joined on enabling and left on disabling.
STUNT_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer")

const EnumInfo& DescribeEnum(MeshKind*) {
  // The numbers must follow the enumerators' order in the header, so a new kind needs an entry in
  // both places.
  static const EnumInfo info{"MeshKind",
                             {{"Box", 0},
                              {"Wedge", 1},
                              {"Cylinder", 2},
                              {"Sphere", 3},
                              {"Plane", 4},
                              {"Quad", 5},
                              {"Model", 6}}};
  return info;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
  return EnabledList<MeshRenderer>::Items();
}

void MeshRenderer::OnEnable() {
  EnabledList<MeshRenderer>::Add(this, enabledSlot_);
}

void MeshRenderer::OnDisable() {
  EnabledList<MeshRenderer>::Remove(enabledSlot_);
}

void MeshRenderer::Reflect(FieldVisitor& v) {
  v("mesh", mesh);
  // The model is visited whatever `mesh` is, so its name is kept even while a primitive is chosen.
  v("model", model);
  v("material", material);
  v("size", size);
  v("visible", visible);
  v("castShadows", castShadows);
  v("receiveShadows", receiveShadows);
}

}  // namespace platform
