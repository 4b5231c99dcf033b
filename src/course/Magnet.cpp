// Magnet: the pickup.
#include "course/Magnet.h"

#include "career/LevelManager.h"
#include "persistence/SaveData.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Services.h"

// Turns the coin magnet on when the player touches the pickup. OnTriggerEnter plays the sound,
// sets and saves the flag, shows the message and hides the meshes, then schedules Delay to clear
// the messages and destroy the pickup. Without a LevelManager the touch is only logged.
STUNT_REGISTER_COMPONENT(Magnet, "Magnet")

namespace {

constexpr float kMagnetMessageSeconds = 2;

}  // namespace

void Magnet::Describe(platform::TypeBuilder<Magnet>& t) {
  t.Method("Delay", &Magnet::Delay);
}

void Magnet::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag("Player")) return;
  LevelManager* level = LevelManager::instance.Get();
  if (!level) {
    platform::Log::Error("Magnet: no LevelManager in the scene !");
    return;
  }
  if (level->audiosource) level->audiosource->PlayOneShot(level->MagnetCollect.Get());
  if (SaveData::Instance) {
    if (SaveData::Instance->vibrationOn) world().services().device.Vibrate();
    // Set before the save call, so the progress is saved with the magnet on.
    SaveData::Instance->Magnet = true;
    VEX_SaveLoad::SaveProgress();
  }
  Show(level->Magnet, true);
  // Clears the other messages, so an earlier one does not stay beside this one.
  Show(level->Gift, false);
  Show(level->Nitro, false);
  Show(level->SavePoint, false);
  // The pickup's look is its meshes; the trigger stays until the removal.
  for (auto* mesh : gameObject().GetComponentsInChildren<platform::MeshRenderer>()) {
    mesh->SetEnabled(false);
  }
  Schedule("Delay", kMagnetMessageSeconds);
}

void Magnet::Delay() {
  // Looked up again because the manager may be gone by now; the pickup is removed either way.
  if (LevelManager* level = LevelManager::instance.Get()) {
    Show(level->Magnet, false);
    Show(level->Gift, false);
    Show(level->Nitro, false);
    Show(level->SavePoint, false);
  }
  world().Destroy(&gameObject());
}
