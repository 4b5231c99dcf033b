// PatchEndTrigger: the end of a road patch of the endless road. A second after the player's car
// leaves it, the road-patch recycler moves the rearmost patch in front of the frontmost one, so
// the road never ends.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PatchEndTrigger : public platform::Component {
  STUNT_COMPONENT(PatchEndTrigger, platform::Component)

 public:
  /// The recycle follows the car's exit after this long (s).
  static constexpr float kRegenerateDelay = 1;

  static void Describe(platform::TypeBuilder<PatchEndTrigger>& t);
  void Reflect(platform::FieldVisitor& v) override;
  /// Finds the recycler on its object or a parent.
  void OnStart() override;
  void OnTriggerExit(platform::Collider& other) override;
  /// Recycles a patch.
  void Delay();

  /// The road-patch recycler (a PatchRegeneratorLink).
  platform::Ref<platform::Component> environmentRegenerator;
};
