// VEX_SaveLoad: the digest, saving, loading with verification and the reset.
#include "persistence/VEX_SaveLoad.h"

#include <memory>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Json.h"
#include "platform/services/Services.h"
#include "platform/services/Sha256.h"

using platform::Json;
using platform::Log;

const platform::DataFolder* VEX_SaveLoad::Folder() {
  platform::World* world = platform::World::Current();
  if (world == nullptr || !world->hasServices()) {
    Log::Error("VEX_SaveLoad: no world with services, so the save file cannot be reached");
    return nullptr;
  }
  return &world->services().dataFolder;
}

std::string VEX_SaveLoad::GetSavePath() {
  const platform::DataFolder* folder = Folder();
  if (folder == nullptr) return {};
  const auto path = folder->PathOf(kFileName);
  return path ? path->string() : std::string();
}

std::string VEX_SaveLoad::HashGenerator(std::string_view text) {
  return platform::Sha256::HexOf(text);
}

SaveData VEX_SaveLoad::SaveObjectCreator() {
  const SaveData* live = SaveData::Instance.get();
  if (live == nullptr) return SaveData();
  return SaveData(live->ModeNo, live->EasyLevel, live->TimeLevel, live->MultiplayerLevel,
                  live->Coins, live->dailyRewardsData, live->musicOn, live->soundOn,
                  live->rightControl, live->vibrationOn, live->ReverseCam, live->Magnet,
                  live->Players);
}

std::string VEX_SaveLoad::SaveObjectJSON() {
  return Json::Pretty(SaveObjectCreator().ToJson());
}

void VEX_SaveLoad::SaveProgress() {
  SaveData* live = SaveData::Instance.get();
  if (live == nullptr) {
    Log::Error("SaveProgress: there is no live SaveData to save");
    return;
  }
  const platform::DataFolder* folder = Folder();
  if (folder == nullptr) return;
  live->hashOfSaveData = HashGenerator(SaveObjectJSON());
  // The data folder writes a temporary file and renames it over the old one, so a crash
  // mid-save can never leave a torn file behind.
  folder->Write(kFileName, Json::Pretty(live->ToJson()));
}

void VEX_SaveLoad::DeleteProgress() {
  const platform::DataFolder* folder = Folder();
  if (folder != nullptr && folder->Exists(kFileName)) folder->Delete(kFileName);
}

void VEX_SaveLoad::LoadProgress() {
  if (!SaveData::Instance) {
    Log::Error("LoadProgress: make a fresh SaveData the live record first");
    return;
  }
  const platform::DataFolder* folder = Folder();
  if (folder == nullptr) return;
  const std::string path = GetSavePath();

  if (!folder->Exists(kFileName)) {
    Log::Info("New Game Creation Successful --> ", path);
    SaveProgress();
    return;
  }

  bool intact = false;
  // A missing read means the folder has already logged why.
  if (const std::optional<std::string> text = folder->Read(kFileName)) {
    std::string error;
    const auto json = Json::Parse(*text, &error);
    if (!json) {
      Log::Info("The save file is not valid JSON: ", error);
    } else if (!json->is_object()) {
      Log::Info("The save file does not hold a JSON object");
    } else {
      SaveData::Instance->ReadJson(*json);
      // Exact text comparison: an uppercase digest is as foreign as a wrong one.
      intact = HashGenerator(SaveObjectJSON()) == SaveData::Instance->hashOfSaveData;
    }
  }

  if (!intact) {
    SaveData::Instance = std::make_unique<SaveData>();
    DeleteProgress();
    SaveProgress();
    Log::Warning("Save file modification detected, Resetting your progress !");
  }
  Log::Info("Game Load Successful --> ", path);
}
