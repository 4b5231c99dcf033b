// BlobShadow: a soft dark patch that the front end lays on the ground under an object (a car),
// where no shadow map of the sun does it: `size` across and along the object (metres), darkest
// (`strength`, 0..1) when the object stands on the ground and fading out as it rises, gone
// once the ground is more than `reach` metres below. The ground is what a ray straight down
// meets, leaving out the object's own layer.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"

namespace platform {

class BlobShadow : public Component {
  STUNT_COMPONENT(BlobShadow, Component)

 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Every enabled blob shadow on an active object, for the front end to walk each frame.
  static const std::vector<BlobShadow*>& Enabled();

  /// Where the patch lies now and how dark it is: false when there is no ground within reach.
  /// `center` is on the ground, `across` and `along` are its half extents on the ground.
  bool Place(Vector3& center, Vector3& across, Vector3& along, float& darkness) const;

  Vector2 size{2, 4.5f};
  float strength = 0.6f;
  float reach = 12;

 private:
  EnabledList<BlobShadow>::Slot enabledSlot_;
};

}  // namespace platform
