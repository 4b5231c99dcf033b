// FogChanger: a trigger between two course areas. When the player's car drives in, the scene's
// fog and the camera's background fade towards the fog colour of the area it leads into.
#pragma once

#include <vector>

#include "course/CitySelect.h"
#include "course/GameplayLight.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

class FogChanger : public platform::Component {
  STUNT_COMPONENT(FogChanger, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnTriggerEnter(platform::Collider& other) override;

  /// Fog colours of the five areas, indexed by CitySelect.
  std::vector<GameplayLight> Citylights;
  CitySelect NextCity = CitySelect::City;
  platform::Ref<platform::Camera> Camera;

 private:
  /// Moves the fog a step per frame until it matches `target`; each trigger entry runs its own.
  platform::Routine FadeFog(platform::Color target);
};
