// VEXDemo: forwarding to GameManager.
#include "career/VEXDemo.h"

#include "game/GameManager.h"

// Passes each call straight to GameManager, keeping no state and checking nothing, so car and
// reason indices arrive there exactly as given.
STUNT_REGISTER_COMPONENT(VEXDemo, "VEXDemo")

void VEXDemo::Describe(platform::TypeBuilder<VEXDemo>& t) {
  // "SwitchPlayer" is bound to the one-argument SwitchPlayerShown: a button passing 2 ends up
  // calling SwitchPlayer(2, true).
  t.Method("TaskComplete", &VEXDemo::TaskComplete)
      .Method("GameLoose", &VEXDemo::GameLoose)
      .Method("PauseTimer", &VEXDemo::PauseTimer)
      .Method("ResumeTimer", &VEXDemo::ResumeTimer)
      .Method("SwitchPlayer", &VEXDemo::SwitchPlayerShown);
}

void VEXDemo::TaskComplete() {
  GameManager::Instance().TaskComplete();
}

void VEXDemo::GameLoose(int reasonIndex) {
  GameManager::Instance().GameLoose(reasonIndex);
}

void VEXDemo::PauseTimer() {
  GameManager::Instance().PauseTimer();
}

void VEXDemo::ResumeTimer() {
  GameManager::Instance().ResumeTimer();
}

void VEXDemo::SwitchPlayer(int index, bool isActive) {
  GameManager::Instance().SwitchPlayer(index, isActive);
}
