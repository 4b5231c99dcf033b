// GameSession: creating and tearing down the services and the world.
#include "GameSession.h"

#include <string_view>

#include "game/GameManager.h"
#include "game/ModeNo.h"
#include "persistence/GameStartup.h"
#include "persistence/SaveData.h"
#include "persistence/Scenes.h"
#include "persistence/VEX_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/fx/AudioSystem.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/SimulatedConsentForm.h"

namespace app {
namespace {

/// The mode a level scene plays in when the menus choose it; 0 for other scenes.
int ModeOfLevelScene(std::string_view scene) {
  // A scene that matches none of these gives 0, which Launch takes as a reason to leave the saved
  // mode alone.
  if (scene == SceneName(Scenes::CarrerLevel)) return kCareer;
  if (scene == SceneName(Scenes::MegaRampLevel)) return kMegaRamp;
  if (scene == SceneName(Scenes::MultiPlayerLevel)) return kMultiplayer;
  return 0;
}

}  // namespace

GameSession::~GameSession() {
  Shutdown();
}

// Any running process is ended first, which also stores the fake clock's time for the new one. The
// statics are reset between the old world's end and the new world's creation, so neither sees the
// other's state.
bool GameSession::Launch(const std::string& scene) {
  Shutdown();
  platform::ProcessStatics::ResetAll();
  if (settings_.fakeClock) {
    dataDir_ = settings_.dataDir ? *settings_.dataDir : platform::DataFolder::DefaultRoot();
    services_ = platform::Services::ForTests(dataDir_, settings_.seed);
    // On the first launch nothing is stored, so the clock keeps the time ForTests gave it; later
    // launches go on from the last Shutdown.
    if (clockNow_) services_->fakeClock->Set(*clockNow_);
    if (clockZone_) services_->fakeClock->SetZoneOffset(*clockZone_);
  } else {
    services_ = platform::Services::ForDesktop(settings_.dataDir);
    // With real services the folder is read back from them, since the settings may have left the
    // choice open.
    dataDir_ = services_->dataFolder.Root();
  }
  // Stored device values are applied before the world exists, so whatever starts up in it already
  // finds them.
  if (memoryMB_) services_->device.SetSystemMemoryMB(*memoryMB_);
  if (reachability_) services_->device.SetReachability(*reachability_);
  world_ = std::make_unique<platform::World>(settings_.contentDir);
  world_->SetServices(services_.get());
  world_->SetWaitForBackgroundLoads(settings_.deterministicLoads);
  world_->System<platform::AdSdks>().simulated().SetAutoClose(settings_.autoCloseAds);
  world_->System<platform::AdSdks>().simulated().simulatedConsentForm().SetInEea(inEea_);
  if (settings_.recordAudio) {
    // Ownership is shared with the audio system, so audio() can go on reading the recorder through
    // recorder_ until Shutdown.
    recorder_ = std::make_shared<platform::AudioRecorder>();
    world_->System<platform::AudioSystem>().SetBackend(recorder_);
  }
  const std::string first = scene.empty() ? world_->buildTable().opening() : scene;
  if (first.empty()) {
    platform::Log::Error("Nothing to run: the build table names no opening scene");
    return false;
  }
  // The game state is fresh now and the scene starts at the next frame, so a level chosen on
  // the command line is there when the level controller reads it, in the mode of its scene, as
  // the level selection would have saved it.
  if (settings_.car >= 0) GameManager::Instance().CurrentPlayer = settings_.car;
  if (settings_.level > 0) {
    GameManager::Instance().CurrentLevel = settings_.level;
    if (const int mode = ModeOfLevelScene(first)) {
      // This runs before the saved mode is compared, and the null check covers a start that leaves
      // no save data. Progress is written only when the mode really changes.
      GameStartup::InitializeGame();
      if (SaveData::Instance && SaveData::Instance->ModeNo != mode) {
        SaveData::Instance->ModeNo = mode;
        VEX_SaveLoad::SaveProgress();
      }
    }
  }
  if (settings_.environment > 0) GameManager::Instance().CurrentEnvironment = settings_.environment;
  return world_->LoadScene(first);
}

void GameSession::Shutdown() {
  // The clock has to be read before the services that own it are destroyed.
  if (services_ && services_->fakeClock) {
    clockNow_ = services_->fakeClock->UtcNow();
    clockZone_ = services_->fakeClock->ZoneOffset();
  }
  // The world holds a raw pointer to the services, so it must go first.
  world_.reset();
  services_.reset();
  recorder_.reset();
}

void GameSession::Wipe() {
  Shutdown();
  // Worked out from the settings because dataDir_ is still empty if nothing was launched yet.
  std::filesystem::path dir =
      settings_.dataDir ? *settings_.dataDir : platform::DataFolder::DefaultRoot();
  // With an error code a failed deletion is logged instead of thrown, and a folder that does not
  // exist counts as no error.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (ec)
    platform::Log::Error("Could not delete the data folder ", dir.string(), ": ", ec.message());
}

void GameSession::SetSystemMemoryMB(int mb) {
  memoryMB_ = mb;
  if (services_) services_->device.SetSystemMemoryMB(mb);
}

void GameSession::SetReachability(platform::InternetReachability reachability) {
  reachability_ = reachability;
  if (services_) services_->device.SetReachability(reachability);
}

void GameSession::Tick(float seconds) {
  if (world_) world_->Tick(seconds);
}

}  // namespace app
