// InputManager: lane requests with auto-repeat.
#include "endless/InputManager.h"

#include "platform/core/Input.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/fx/VirtualButtons.h"

// Reads the two side controls once per frame and turns them into the flags left and right, which
// stay valid until the next frame's update. Read fetches the state from the keyboard or the
// on-screen buttons, and Step decides whether it counts as a request, using the repeat timer that
// both sides share.
STUNT_REGISTER_COMPONENT(InputManager, "InputManager")

platform::Ref<InputManager> InputManager::Instance;

namespace {
constexpr float kTimeEpsilon = 1e-5f;
const bool g_inputManagerRegistered =
    platform::ProcessStatics::Register("InputManager", [] { InputManager::Instance = nullptr; });
}  // namespace

void InputManager::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("keyboardControls", keyboardControls);
  v.Runtime("left", left);
  v.Runtime("right", right);
  v("nextInputCheckDelay", nextInputCheckDelay);
  v.Runtime("inputCheckDelay", inputCheckDelay);
}

void InputManager::OnCreate() {
  if (!Instance) Instance = this;
}

void InputManager::OnStart() {
  left = false;
  right = false;
  auto& buttons = world().System<platform::VirtualButtons>();
  // The names are looked up once here; Read then uses the stored indices each time the on-screen
  // buttons are the source.
  leftButton_ = buttons.Resolve("LEFT");
  rightButton_ = buttons.Resolve("RIGHT");
}

InputManager::Control InputManager::Read(bool leftSide) const {
  if (keyboardControls) {
    const platform::Input& input = world().input();
    const platform::Key key = leftSide ? platform::Key::Left : platform::Key::Right;
    return {input.GetKeyDown(key), input.GetKeyUp(key), input.GetKey(key)};
  }
  const auto& buttons = world().System<platform::VirtualButtons>();
  const int index = leftSide ? leftButton_ : rightButton_;
  return {buttons.GetButtonDown(index), buttons.GetButtonUp(index), buttons.GetButton(index)};
}

bool InputManager::Step(const Control& control, float dt) {
  // A press counts whatever the timer says and leaves it untouched. It is tested before the
  // release, so a tap that starts and ends within one frame still gives a request.
  if (control.pressed) return true;
  if (control.released) return false;
  if (!control.held) return false;
  inputCheckDelay -= dt;
  // Whole frames of 1/60 s add up to 0.2 s only within float rounding.
  if (inputCheckDelay > kTimeEpsilon) return false;
  inputCheckDelay = nextInputCheckDelay;
  return true;
}

void InputManager::OnFrame() {
  const float dt = world().time().deltaTime();
  const Control l = Read(true);
  const Control r = Read(false);
  left = Step(l, dt);
  right = Step(r, dt);
  if (!l.held && !r.held) {
    right = false;
    // Refilling while nothing is held gives the next hold a full delay: at 60 frames a second and
    // 0.2 s, the first repeat comes 12 frames after the press.
    inputCheckDelay = nextInputCheckDelay;
  }
}
