// MeshRenderer: fields.
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

STUNT_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer")

const EnumInfo& DescribeEnum(MeshKind*) {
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

namespace {
std::vector<MeshRenderer*>& List() {
  static std::vector<MeshRenderer*> list;
  return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
  return List();
}

void MeshRenderer::OnEnable() {
  List().push_back(this);
}

void MeshRenderer::OnDisable() {
  auto& list = List();
  list.erase(std::find(list.begin(), list.end(), this));
}

void MeshRenderer::Reflect(FieldVisitor& v) {
  v("mesh", mesh);
  v("model", model);
  v("material", material);
  v("size", size);
  v("visible", visible);
  v("castShadows", castShadows);
  v("receiveShadows", receiveShadows);
}

}  // namespace platform
