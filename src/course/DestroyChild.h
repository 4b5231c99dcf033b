// DestroyChild: strips the UI images from an object and its children whenever it is enabled,
// leaving the objects themselves in place.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class DestroyChild : public platform::Component {
  STUNT_COMPONENT(DestroyChild, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnEnable() override;

  /// The images found on the last enable (gone once their removal has happened).
  std::vector<platform::Ref<platform::Image>> CoinsArrays;
};
