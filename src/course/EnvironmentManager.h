// EnvironmentManager: the sky and sun of a level for the time of day chosen in level selection.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

class EnvironmentManager : public platform::Component {
  STUNT_COMPONENT(EnvironmentManager, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;

  /// Sky materials; environment n at index n - 1.
  std::vector<platform::MaterialRef> Environments;
  platform::Ref<platform::Light> Directional_Light;
};
