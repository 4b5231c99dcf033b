// Target: the object that ends a target level. The car that hits it is taken out of the
// player's hands and stopped; 1.4 s later it celebrates, and 1.5 s after that one task is
// reported done. Every collider of the car that enters starts the sequence again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Target : public platform::Component {
  STUNT_COMPONENT(Target, platform::Component)

 public:
  static void Describe(platform::TypeBuilder<Target>& t);
  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;

  // Scheduled steps.
  /// The car's celebration and the target's own sparkles.
  void Sparkle();
  /// One task done.
  void TaskComp();

  /// Sparkles shown at the celebration (optional).
  platform::Ref<platform::GameObject> Sparkls;
  /// The car that hit the target.
  platform::Ref<platform::GameObject> Player;
};
