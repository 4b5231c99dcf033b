// AnimationPlay: replays the object's tween animation from its start every LoopDelay seconds.
#pragma once

#include "platform/core/Component.h"

class AnimationPlay : public platform::Component {
  STUNT_COMPONENT(AnimationPlay, platform::Component)

 public:
  void Reflect(platform::FieldVisitor& v) override;
  void OnStart() override;

  float LoopDelay = 0;

 private:
  platform::Routine Replay();
};
