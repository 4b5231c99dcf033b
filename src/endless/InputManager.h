// InputManager: turns the left and right controls into one-shot lane requests. A press asks
// for one lane change in its frame; holding repeats the request 0.2 s after the press and then
// every 0.2 s (one repeat timer for both sides). The controls are the arrow keys, or with
// `keyboardControls` off the on-screen buttons "LEFT" and "RIGHT" (which the arrows and a
// gamepad's pad also hold).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class InputManager : public platform::Component {
  STUNT_COMPONENT(InputManager, platform::Component)

 public:
  /// The first input manager created; null once its scene is gone.
  static platform::Ref<InputManager> Instance;

  void Reflect(platform::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  bool Left() const { return left; }
  bool Right() const { return right; }

  bool keyboardControls = true;
  bool left = false;
  bool right = false;
  /// Seconds between two repeats while a control is held.
  float nextInputCheckDelay = 0.2f;
  /// Seconds left to the next repeat.
  float inputCheckDelay = 0.2f;

 private:
  struct Control {
    bool pressed, released, held;
  };
  Control Read(bool leftSide) const;
  bool Step(const Control& control, float dt);

  int leftButton_ = -1;
  int rightButton_ = -1;
};
