// AnimatorSpeedController: sets the playback speed of the object's animator at the start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/Animator.h"

class AnimatorSpeedController : public platform::Component {
  STUNT_COMPONENT(AnimatorSpeedController, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;

  float speed = 1;
  platform::Ref<platform::Animator> animator;
};
