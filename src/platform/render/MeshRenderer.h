// MeshRenderer: a shape the front end draws at the object's transform: a primitive of the
// given size (metres; a wedge is a ramp rising along +Z) or a model from content/models, with a
// material. `visible` hides the mesh while the component keeps running.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"

namespace platform {

enum class MeshKind { Box, Wedge, Cylinder, Sphere, Plane, Quad, Model };
const EnumInfo& DescribeEnum(MeshKind*);

class MeshRenderer : public Component {
  STUNT_COMPONENT(MeshRenderer, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Every enabled mesh renderer on an active object, in enable order (what the front end
  /// walks each frame instead of searching the scene).
  static const std::vector<MeshRenderer*>& Enabled();

  MeshKind mesh = MeshKind::Box;
  /// The mesh when `mesh` is Model (content/models/NAME.json).
  ModelRef model;
  MaterialRef material;
  Vector3 size{1, 1, 1};
  bool visible = true;
  bool castShadows = true;
  bool receiveShadows = true;

  /// Drawn this frame: enabled, on an active object, and visible.
  bool IsDrawn() const { return visible && isActiveAndEnabled(); }

 private:
  EnabledList<MeshRenderer>::Slot enabledSlot_;
};

}  // namespace platform
