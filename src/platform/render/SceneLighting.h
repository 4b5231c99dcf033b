// SceneLighting: carries a scene's fog, sky and ambient light and applies them to the world's
// RenderSettings when it is created (at scene load).
#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderSettings.h"

namespace platform {

class SceneLighting : public Component {
  STUNT_COMPONENT(SceneLighting, Component)

 public:
  void Reflect(FieldVisitor& v) override { lighting.Reflect(v); }
  void OnCreate() override;

  Lighting lighting;
};

}  // namespace platform
