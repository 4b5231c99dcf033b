// VEX_SaveLoad: the digest, saving, loading with verification and the reset.
#include "persistence/VEX_SaveLoad.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Json.h"
#include "platform/services/Services.h"
#include "platform/services/Sha256.h"
#include "platform/ui/NoticeBanner.h"

using platform::Json;
using platform::Log;

platform::DataFolder* VEX_SaveLoad::Folder() {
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
  // Whoever asks for the path reads the file from outside the folder: the file must be the
  // one the last save wrote.
  folder->WaitForWritesTo(kFileName);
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
  return SaveObjectCreator().PrettyJson();
}

void VEX_SaveLoad::SaveProgress() {
  const platform::DataFolder* folder = nullptr;
  std::string text;
  if (StampLive(folder, text)) {
    // Saves come from the frame: the record's text is taken now, and the writer thread puts it
    // on disk (as atomically as Store), so the frame never waits for the disk.
    folder->WriteInBackground({std::string(kFileName)},
                              [text = std::move(text)]() mutable { return std::move(text); });
  }
}

bool VEX_SaveLoad::Store() {
  const platform::DataFolder* folder = nullptr;
  std::string text;
  // The data folder writes a temporary file and renames it over the old one, so a crash
  // mid-save can never leave a torn file behind.
  return StampLive(folder, text) && folder->Write(kFileName, text);
}

bool VEX_SaveLoad::StampLive(const platform::DataFolder*& folder, std::string& text) {
  SaveData* live = SaveData::Instance.get();
  if (live == nullptr) {
    Log::Error("SaveProgress: there is no live SaveData to save");
    return false;
  }
  folder = Folder();
  if (folder == nullptr) return false;
  // The digest covers the record printed with an empty digest, its last member. The file is
  // that same text with the digest between the last member's quotes (hex needs no escaping):
  // the record is printed once for both.
  text = SaveObjectJSON();
  live->hashOfSaveData = HashGenerator(text);
  text.insert(text.rfind('"'), live->hashOfSaveData);
  return true;
}

void VEX_SaveLoad::WarnProgressNotStored(const std::string& reason) {
  Log::Error("Progress will not be stored: ", reason, " (", GetSavePath(), ")");
  if (platform::World* world = platform::World::Current()) {
    platform::NoticeBanner::Show(*world, "Progress will not be stored: " + reason);
  }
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
  platform::DataFolder* folder = Folder();
  if (folder == nullptr) return;
  const std::string path = GetSavePath();
  const std::string& readOnly = folder->ReadOnlyReason();

  switch (folder->State(kFileName)) {
    case platform::DataFolder::FileState::Unreachable:
      folder->KeepUnchanged(kFileName, "the save file cannot be reached");
      WarnProgressNotStored(readOnly.empty() ? "the save file cannot be reached" : readOnly);
      return;
    case platform::DataFolder::FileState::Missing:
      if (!readOnly.empty()) {
        WarnProgressNotStored(readOnly);
      } else if (Store()) {
        Log::Info("New Game Creation Successful --> ", path);
      } else {
        WarnProgressNotStored("the save file cannot be written");
      }
      return;
    case platform::DataFolder::FileState::Present:
      break;
  }

  const std::optional<std::string> text = folder->Read(kFileName);
  if (!text) {
    // Unreadable is not tampered: the file may hold all the player's progress, so it stays as
    // it is, and this run plays on the fresh record without storing it.
    folder->KeepUnchanged(kFileName, "the save file cannot be read");
    WarnProgressNotStored("the save file cannot be read");
    return;
  }
  bool intact = false;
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

  if (!intact) {
    SaveData::Instance = std::make_unique<SaveData>();
    DeleteProgress();
    SaveProgress();
    Log::Warning("Save file modification detected, Resetting your progress !");
  } else if (SaveData::Instance->ClampToRange()) {
    SaveProgress();
  }
  Log::Info("Game Load Successful --> ", path);
  if (!readOnly.empty()) WarnProgressNotStored(readOnly);
}
