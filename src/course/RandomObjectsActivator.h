// RandomObjectsActivator: shows one prop variant of a set, drawn anew each time it is enabled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class RandomObjectsActivator : public platform::Component {
  STUNT_COMPONENT(RandomObjectsActivator, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnEnable() override;

  std::vector<platform::Ref<platform::GameObject>> objects;
};
