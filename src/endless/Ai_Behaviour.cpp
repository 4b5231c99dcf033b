// Ai_Behaviour: the held throttle and the tilt of a side button.
#include "endless/Ai_Behaviour.h"

#include <algorithm>

#include "career/LevelManager.h"
#include "endless/Vehicle_AI.h"
#include "game/GameManager.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/vehicle/CarInputButton.h"

// Keeps the pedal of RaceBtn pressed every frame and turns side-button presses into steering. A
// press raises a flag on Vehicle_AI and tries one tilt of the car; a release lowers the flag.
// GameManager's PlayerRotation is shared by both buttons: a tilt uses it up and a release of
// either button restores it.
STUNT_REGISTER_COMPONENT(Ai_Behaviour, "Ai_Behaviour")

void Ai_Behaviour::Describe(platform::TypeBuilder<Ai_Behaviour>& t) {
  t.Method("MoveLeftDown", &Ai_Behaviour::MoveLeftDown)
      .Method("MoveLeftUp", &Ai_Behaviour::MoveLeftUp)
      .Method("MoveRightDown", &Ai_Behaviour::MoveRightDown)
      .Method("MoveRightUp", &Ai_Behaviour::MoveRightUp);
}

void Ai_Behaviour::Reflect(platform::FieldVisitor& v) {
  Super::Reflect(v);
  v("RaceBtn", RaceBtn);
  v("PlayerCar", PlayerCar);
  v("TurnSpeed", TurnSpeed);
}

void Ai_Behaviour::OnStart() {
  // With no LevelManager, the car set through Reflect stays in place.
  if (LevelManager* level = LevelManager::instance.Get()) PlayerCar = level->CurrentCar();
}

void Ai_Behaviour::OnFrame() {
  platform::GameObject* button = RaceBtn.Get();
  if (auto* pedal = button ? button->GetComponent<platform::CarInputButton>() : nullptr) {
    pedal->pressing = true;
  }
}

void Ai_Behaviour::Tilt(float yawDegrees) {
  GameManager& gm = GameManager::Instance();
  platform::GameObject* car = PlayerCar.Get();
  if (!car || !gm.PlayerRotation) return;
  const float x = car->transform().position().x;
  // Each side is limited on its own: at x = 5.5 a right tilt is refused, but a left tilt still
  // works and can lead back to the road.
  if (yawDegrees < 0 ? x <= -kTiltLimit : x >= kTiltLimit) return;
  // At TurnSpeed 5 a 0.02 s frame gives t = 0.1. The clamp keeps a long frame from overshooting
  // the target, and the normalize below restores the unit length that a linear blend loses.
  const float t = std::clamp(TurnSpeed * world().time().deltaTime(), 0.0f, 1.0f);
  const platform::Quaternion target = platform::math::FromEuler({0, yawDegrees, 0});
  car->transform().SetRotation(glm::normalize(glm::lerp(transform().rotation(), target, t)));
  gm.PlayerRotation = false;
}

void Ai_Behaviour::MoveLeftDown() {
  if (Vehicle_AI* ai = Vehicle_AI::instance.Get()) ai->moveleft = true;
  Tilt(-10);
}

void Ai_Behaviour::MoveRightDown() {
  if (Vehicle_AI* ai = Vehicle_AI::instance.Get()) ai->moveright = true;
  Tilt(10);
}

void Ai_Behaviour::MoveLeftUp() {
  if (Vehicle_AI* ai = Vehicle_AI::instance.Get()) ai->moveleft = false;
  GameManager::Instance().PlayerRotation = true;
}

void Ai_Behaviour::MoveRightUp() {
  if (Vehicle_AI* ai = Vehicle_AI::instance.Get()) ai->moveright = false;
  GameManager::Instance().PlayerRotation = true;
}
