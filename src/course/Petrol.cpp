// Petrol: the refill and the blink.
#include "course/Petrol.h"

#include "course/EnteringPlayer.h"
#include "game/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/fx/AudioSource.h"

// Answers the player's car with a sound, a refill flag and a short blink. OnTriggerEnter hides the
// model and schedules Delay2, which shows it again through the same ShowModel.
STUNT_REGISTER_COMPONENT(Petrol, "Petrol")

void Petrol::Describe(platform::TypeBuilder<Petrol>& t) {
  t.Method("Delay2", &Petrol::Delay2);
}

void Petrol::OnTriggerEnter(platform::Collider& other) {
  if (!EnteringPlayer(other)) return;
  if (auto* source = GetComponent<platform::AudioSource>()) source->Play();
  GameManager::Instance().PetrolFilling = true;
  ShowModel(false);
  Schedule("Delay2", kBlinkSeconds);
}

void Petrol::Delay2() {
  ShowModel(true);
}

void Petrol::ShowModel(bool on) {
  if (transform().childCount() == 0) {
    platform::Log::Error("Petrol: the can ", gameObject().name(), " has no model !");
    return;
  }
  // Switching the first child leaves this object itself active, so the model must be child 0.
  transform().GetChild(0)->gameObject().SetActive(on);
}
